// The CAD layer of an element in a To CAD run, named from the job plan's export tables.
#pragma once

#include <string>

#include "translator/geometry/element.h"
#include "translator/core/jobplan.h"

namespace translator {

struct CadLayer {
  bool named = false;                     // false: the element has no CAD layer and is not written
  std::string name;                       // the whole name, up to 40 characters, upper case
  const ExportToolRecord* tool = nullptr; // the tool entry of a job-plan reference (bit 15)
};

/// The CAD layer of the element: with bit 15 of layer_word the first export tool of that CAM
/// layer (its number below 32000, else its name), otherwise the first export layer record.
CadLayer resolve_layer_name(const Element& e);

} // namespace translator
