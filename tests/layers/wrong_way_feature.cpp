// A feature must not see the composition root.
#include "main/booststrap.h"
#include "modules/dashboard/cubit/dashboard_cubit.h"
