// The same set-up with a permitted include builds: the probes fail for the include alone.
#include "domains/user_repository/models/user.h"
#include "modules/dashboard/cubit/dashboard_cubit.h"
