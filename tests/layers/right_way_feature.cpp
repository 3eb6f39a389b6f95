// The same set-up with a permitted include builds: the probes fail for the include alone.
#include "modules/dashboard/cubit/dashboard_cubit.h"
#include "domains/user_repository/models/user.h"
