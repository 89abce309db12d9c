#pragma once

#include "filters/WholeBanner.h"

// crop: the whole banner without the blank rows and columns around what it
// shows; a banner that shows nothing is left out.
class CropFilter : public WholeBannerFilter {
protected:
    CellGrid whole(const std::vector<CellGrid>& blocks) const override;
};
