#include "dxfbridge/dxf_drawing.h"

namespace dxfbridge {

const DxfBlock* find_block(const DxfDrawing& d, const std::string& name) {
  for (const DxfBlock& b : d.blocks)
    if (b.name == name) return &b;
  return nullptr;
}

} // namespace dxfbridge
