// The user interface template: the canvas with the UI controller and every stage's widgets.
#pragma once

#include "engine/core/object_template.h"

namespace content {

class GameAssets;

// Laid out for a portrait phone (1080 x 1920). Starts in the collecting layout: the melt button,
// the casting panel, the hammer-shot panel, the rating and result panels and the temperature, pour
// and hammer bars are hidden. `assets` must outlive every instance.
engine::ObjectTemplate UiTemplate(GameAssets& assets);

}  // namespace content
