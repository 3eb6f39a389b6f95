// A feature must not see the composition root.
#include "modules/dashboard/cubit/dashboard_cubit.h"
#include "main/booststrap.h"
