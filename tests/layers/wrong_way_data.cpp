// A data provider must not see the domains layer above it.
#include "data_providers/hive_db/user_box.h"
#include "domains/user_repository/models/user.h"
