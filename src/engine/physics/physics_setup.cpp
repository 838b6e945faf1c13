/*
 * Makes the physics types known to the registry and puts the simulation into the engine.
 * RegisterPhysicsTypes ties each field's name to a member; the settings colliders share are
 * registered once on Collider2D, and the concrete shapes refer to them through Base.
 * InstallPhysics adds the two systems, and a Rigidbody2D looks up the PhysicsWorld among them when
 * it is enabled.
 */
#include "engine/physics/physics_setup.h"

#include <memory>

#include "engine/content/field_traits.h"
#include "engine/core/engine.h"
#include "engine/content/type_builder.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/chain_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/composite_box_collider_2d.h"
#include "engine/physics/debug_draw.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.Component<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::bodyType)
      .Field("mass", &Rigidbody2D::mass)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("fixedRotation", &Rigidbody2D::fixedRotation)
      .State([](const Rigidbody2D& rb, const WriteContext& w) {
        // The accessor picks the source: Box2D's velocity for a body it steps, the kept one for a
        // body out of the simulation or moved by queries, so a disabled body can be written too.
        const Vec2 v = rb.velocity();
        return Json{{"velocity", Json::array({v.x, v.y})},
                    {"awake", rb.isAwake()},
                    {"bodyType", FieldTraits<BodyType>::Write(rb.bodyType, w)}};
      });
  registry.Component<Collider2D>("Collider2D")
      .Field("isTrigger", &Collider2D::isTrigger)
      .Field("offset", &Collider2D::offset)
      .Field("friction", &Collider2D::friction)
      .Field("bounciness", &Collider2D::bounciness);
  registry.Component<BoxCollider2D>("BoxCollider2D").Base<Collider2D>().Field("size", &BoxCollider2D::size);
  registry.Component<CircleCollider2D>("CircleCollider2D")
      .Base<Collider2D>()
      .Field("radius", &CircleCollider2D::radius);
  registry.Component<CapsuleCollider2D>("CapsuleCollider2D")
      .Base<Collider2D>()
      .Field("size", &CapsuleCollider2D::size)
      .Field("direction", &CapsuleCollider2D::direction);
  registry.Component<ChainCollider2D>("ChainCollider2D")
      .Base<Collider2D>()
      .Field("points", &ChainCollider2D::points)
      .Field("loop", &ChainCollider2D::loop);
  registry.Struct<ColliderBox>("ColliderBox").Field("center", &ColliderBox::center).Field("size", &ColliderBox::size);
  registry.Component<CompositeBoxCollider2D>("CompositeBoxCollider2D")
      .Base<Collider2D>()
      .Field("boxes", &CompositeBoxCollider2D::boxes);
}

// Throws ContentError when the "physics" section of project.json is bad.
void InstallPhysics(Engine& engine) {
  // The settings are read while the argument is being built, so a bad section throws before either
  // system has been added.
  engine.AddSystem(std::make_unique<PhysicsWorld>(ReadPhysicsSettings(engine.project())));
  engine.AddSystem(std::make_unique<DebugDraw>(engine));
}

}  // namespace eng
