// UiController: switches the screen-space user interface from one stage of a level to the next.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/shared/i_basket_view.h"

namespace game {

class AllTimeObjectReference;
class GameUIController;
class HummerShotPanel;
class ProgressBarController;
class RatingPanelController;
class ResultGameController;

// Shown and hidden mean the widget's scene object is set active or inactive; pressable is the
// button's interactable flag. Each view hides what the previous stage showed.
class UiController : public engine::Component, public IBasketView {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Registers itself in allTimeObjectReference, each time.
  void OnEnable() override;

  // Collecting view; the go-to-melting button is shown but not pressable.
  void StartLevel();
  // The balance bar shows the basket again.
  void UpdateMetalProgressRatio();
  // The balance bar and the weight bar.
  void RefreshBasketBars() override;
  void MetalMeltingView();
  void MetalCastingView();
  void BoxOpeningView();
  void OscarView();
  void EndGame();
  void ActivateGoToMeltingButton(bool enable);
  void EnableMeltButton(bool enable);

  engine::Ref<engine::SceneObject> draggablePanel;
  engine::Ref<engine::Button> goToMeltingButton;
  engine::Ref<engine::SceneObject> castingPanel;
  AllTimeObjectReference* allTimeObjectReference = nullptr;
  engine::Ref<GameUIController> metalRatioProgress;
  engine::Ref<ResultGameController> resultGameController;
  engine::Ref<engine::Button> makeMeltButton;
  engine::Ref<RatingPanelController> ratingPanelController;
  engine::Ref<ProgressBarController> progressBarController;
  // Only its scene object is switched here.
  engine::Ref<HummerShotPanel> hummerShotPanel;

 private:
  void EnableDraggablePanel(bool enable);
  void EnableGoToMeltingButton(bool enable);
  void EnableCastingPanel(bool enable);
  void EnableMetalRatioProgress(bool enable);
  void EnableHummerShotPanel(bool enable);
  void EnableRatingPanel(bool enable);
  // Sets the object's own flag only when it differs; an absent object is left alone.
  static void Toggle(engine::SceneObject* target, bool enable);
  template <class T>
  static engine::SceneObject* ObjectOf(const engine::Ref<T>& component) {
    return component ? &component->sceneObject() : nullptr;
  }
};

}  // namespace game
