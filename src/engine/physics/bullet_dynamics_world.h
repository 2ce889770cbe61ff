// BulletDynamicsWorld: Bullet's discrete world, leaving between steps only the contacts it cleans up.
//
// For a fast body under continuous collision, Bullet adds a predicted contact with whatever the
// body is about to hit and keeps it until the next step begins. Unlike the contacts of
// overlapping pairs, such a contact is not dropped when one of its objects leaves the world, so
// it would point at a freed object once that object's owner frees it. It serves only the step
// that made it, so each step now drops it when it ends.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class BulletDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void internalSingleStepSimulation(btScalar timeStep) override {
    btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
    releasePredictiveContacts();
  }
};

}  // namespace engine
