// The ui kit must not see a feature.
#include "ui_kit/theme/theme.h"
#include "modules/catalog/cubit/catalog_list_cubit.h"
