/*
 * Defines the global settings record, which starts with the defaults of its member initialisers.
 */
#include "translator/core/conversion_settings.h"

namespace translator {
ConversionSettings settings;
}
