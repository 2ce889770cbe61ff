// A test component that writes every lifecycle hook it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine::testing {

// Appends the name of each lifecycle hook it receives to a journal the caller owns, so recorders
// sharing one journal also show their order relative to each other. The journal is held by
// reference and has to outlive the hook calls.
class HookRecorder : public Component {
 public:
  enum Steps { WithSteps, WithoutSteps };
  explicit HookRecorder(std::vector<std::string>& journal, std::string label = "", Steps steps = WithSteps)
      : journal_(journal), label_(std::move(label)), recordSteps_(steps == WithSteps) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (recordSteps_) Note("FixedUpdate");
  }
  void Update() override {
    if (recordSteps_) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // With the label "child" the hook Update becomes "child.Update"; an empty label leaves the bare
  // hook name without a dot.
  void Note(const char* hook) { journal_.push_back(label_.empty() ? hook : label_ + "." + hook); }

  std::vector<std::string>& journal_;
  std::string label_;
  bool recordSteps_;
};

}  // namespace engine::testing
