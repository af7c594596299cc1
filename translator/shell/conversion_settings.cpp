/*
 * Defines the one settings object shared by the conversion driver and the geometry steps.
 */
#include "translator/shell/conversion_settings.h"

namespace translator {
ConversionSettings settings;
}
