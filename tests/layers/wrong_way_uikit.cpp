// The ui kit must not see a feature.
#include "modules/catalog/cubit/catalog_list_cubit.h"
#include "ui_kit/theme/theme.h"
