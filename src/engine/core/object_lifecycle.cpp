// The engine's objects: their making, activation, copies and destruction.
#include <algorithm>
#include <cassert>

#include "engine/core/engine.h"
#include "engine/core/component_lists.h"
#include "engine/core/object_tree.h"

namespace eng {

// Makes an object the engine owns but does not run yet: it is not in objects_ and its components
// get no creation steps until Commit takes its tree. The parent link is set directly, so the local
// transform counts from the parent as it stands.
GameObject& Engine::CreateStagedObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *owned;
  o.serial_ = nextSerial_++;
  owned_.push_back(std::move(owned));
  if (parent != nullptr) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  }
  return o;
}

// The parent is linked before Commit, so creation steps already see the object's place in the
// hierarchy. Passing false leaves the local transform untouched.
GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  GameObject& o = CreateStagedObject(std::move(name), nullptr);
  if (parent != nullptr) o.SetParent(parent, false);
  Commit({&o});
  return o;
}

Component& Engine::AddComponent(GameObject& object, const TypeInfo& type) {
  assert(type.kind == TypeKind::Component && type.create);
  std::unique_ptr<Object> made = type.create();
  auto* c = dynamic_cast<Component*>(made.get());
  assert(c != nullptr);
  // The cast pointer takes over ownership here; without the release two owners would delete the
  // same component.
  made.release();
  AdoptComponent(object, std::unique_ptr<Component>(c), type.hooks, type.executionOrder);
  return *c;
}

// On a staged object the component is only stored, and its steps wait for Commit. On a committed
// one Prepare runs here, and Awake too if the object is active, so values the caller sets after
// AddComponent returns come too late for them.
void Engine::AdoptComponent(GameObject& object, std::unique_ptr<Component> owned, std::uint32_t hooks, int order) {
  Component& c = *owned;
  c.owner_ = &object;
  c.hooks_ = hooks;
  c.order_ = order;
  c.serial_ = nextSerial_++;
  object.components_.push_back(std::move(owned));
  if (object.committed_) {
    Register(c);
    c.Prepare();
    RefreshComponent(c);
  }
}

void Engine::Register(Component& c) {
  byCreation_.push_back(&c);
  // Only the frame that makes objects allocates: the lists take their room now.
  lists_->Add(&c);
}

// Takes staged trees into the running world in passes: all components are registered, then all are
// prepared, then all are refreshed. An Awake can thus count on the other components of the same
// load being prepared, whatever their order.
void Engine::Commit(const std::vector<GameObject*>& roots) {
  std::vector<Component*> created;
  for (GameObject* root : roots) {
    ForEachInTree(*root, [&](GameObject& o) {
      o.committed_ = true;
      objects_.push_back(&o);
      for (auto& c : o.components_) {
        Register(*c);
        created.push_back(c.get());
      }
    });
  }
  // Creation steps of a load run by execution order, ties by creation order.
  std::stable_sort(created.begin(), created.end(), ByExecutionOrder);
  for (Component* c : created) c->Prepare();
  for (Component* c : created) RefreshComponent(*c);
}

void Engine::DiscardStaged(const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots) {
    if (root->parent_ != nullptr) std::erase(root->parent_->children_, root);
    root->parent_ = nullptr;
    ForEachInTree(*root, [](GameObject& o) { o.pendingDestroy_ = true; });
  }
  // The committed_ test spares objects of the world that are marked too but still wait for
  // FreeDeadEntries.
  std::erase_if(owned_, [](const std::unique_ptr<GameObject>& o) { return o->pendingDestroy_ && !o->committed_; });
}

// Brings a component in line with its object's activity and its own enabled flag, calling hooks
// only on a change. Awake needs just an active object, so a disabled component gets it too;
// OnEnable needs both.
void Engine::RefreshComponent(Component& c) {
  GameObject& o = *c.owner_;
  if (!o.committed_ || c.pendingDestroy_) return;
  bool objectActive = o.activeInHierarchy() && !o.pendingDestroy_;
  if (objectActive && !c.awoken_) {
    // Set before the hook, so a refresh reached from inside Awake does not run it again.
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed or deactivated the object, so both are looked at again before
    // OnEnable.
    if (c.pendingDestroy_ || o.pendingDestroy_) return;
    objectActive = o.activeInHierarchy();
  }
  bool want = objectActive && c.enabled_;
  if (want && !c.activeAndEnabled_) {
    c.activeAndEnabled_ = true;
    c.activatedFrame_ = time_.frameCount;
    c.OnEnable();
  } else if (!want && c.activeAndEnabled_) {
    c.activeAndEnabled_ = false;
    c.OnDisable();
    // Disabling just the component leaves its routines running; they stop when the object itself
    // is inactive.
    if (!o.activeInHierarchy()) scheduler_.StopRoutines(c);
  }
}

void Engine::RefreshTree(GameObject& root) {
  ForEachInTree(root, [&](GameObject& o) {
    // Index loop, since a hook may add components to the object.
    for (std::size_t i = 0; i < o.components_.size(); ++i) RefreshComponent(*o.components_[i]);
  });
}

// Only marks the tree and queues its root. Hooks run later in ProcessDestructions and memory goes
// in FreeDeadEntries, so pointers stay valid until then. A repeated call, or one on an object
// inside a marked tree, does nothing.
void Engine::Destroy(GameObject& object) {
  if (object.pendingDestroy_) return;
  assert(object.committed_ && "only objects of the world are destroyed; staged ones are discarded");
  ForEachInTree(object, [](GameObject& o) {
    o.pendingDestroy_ = true;
    for (auto& c : o.components_) c->pendingDestroy_ = true;
  });
  destroyQueue_.push_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.pendingDestroy_) return;
  component.pendingDestroy_ = true;
  componentDestroyQueue_.push_back(&component);
}

// Marks the root of the hierarchy, so asking for a child keeps the whole tree.
void Engine::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_ != nullptr) root = root->parent_;
  root->dontDestroyOnLoad_ = true;
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.activeAndEnabled_) {
    c.activeAndEnabled_ = false;
    c.OnDisable();
  }
  // A component that never had Awake gets no OnDestroy either.
  if (c.awoken_) c.OnDestroy();
  // Stopped after the hooks, which also catches routines and calls the hooks themselves started.
  scheduler_.StopRoutines(c);
  scheduler_.CancelCalls(c);
}

// Disables the whole tree in a first pass and calls OnDestroy in a second, so an OnDestroy does
// not meet a neighbour that still waits for its OnDisable.
void Engine::DestroyNow(GameObject& root) {
  ForEachInTree(root, [&](GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.activeAndEnabled_) {
        c.activeAndEnabled_ = false;
        c.OnDisable();
      }
    }
  });
  ForEachInTree(root, [&](GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.awoken_) c.OnDestroy();
      scheduler_.StopRoutines(c);
      scheduler_.CancelCalls(c);
    }
  });
}

void Engine::ProcessDestructions() {
  // Destruction steps may destroy more; run until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    needsFree_ = true;
    while (!componentDestroyQueue_.empty()) {
      Component* c = componentDestroyQueue_.back();
      // Taken off before the hooks run, because they may push more entries.
      componentDestroyQueue_.pop_back();
      // If the object is dying as well, the component is left to DestroyNow, which covers all
      // components of the tree.
      if (!c->owner_->pendingDestroy_) DestroyComponentNow(*c);
    }
    while (!destroyQueue_.empty()) {
      GameObject* o = destroyQueue_.back();
      destroyQueue_.pop_back();
      DestroyNow(*o);
    }
  }
}

void Engine::FreeDeadEntries() {
  // Frames without destructions skip the scans below.
  if (!needsFree_) return;
  needsFree_ = false;
  auto deadComponent = [](const Component* c) { return c->pendingDestroy_ || c->owner_->pendingDestroy_; };
  // These lists hold plain pointers and the test reads the components, so they are purged before
  // the owners free any memory.
  lists_->EraseIf(deadComponent);
  std::erase_if(byCreation_, deadComponent);
  std::erase_if(objects_, [](const GameObject* o) { return o->pendingDestroy_; });
  for (auto& o : owned_) {
    if (o->pendingDestroy_) {
      // Unhook from a surviving parent before the memory goes.
      if (o->parent_ != nullptr && !o->parent_->pendingDestroy_) std::erase(o->parent_->children_, o.get());
      continue;
    }
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->pendingDestroy_; });
  }
  std::erase_if(owned_, [](const std::unique_ptr<GameObject>& o) { return o->pendingDestroy_; });
}

// Copies in two passes: first all objects and components are made and entered in map, then the
// fields are copied. The map is therefore complete when f.copy receives it, even for a field that
// points to a part of the tree made later. The result is staged, has no parent, and starts with
// the root.
std::vector<GameObject*> Engine::CloneTree(const GameObject& original, CloneMap& map) {
  std::vector<GameObject*> made;
  std::vector<std::pair<const Component*, Component*>> pairs;
  auto copyTree = [&](auto&& self, const GameObject& src, GameObject* parent) -> GameObject& {
    GameObject& dst = CreateStagedObject(src.name, parent);
    made.push_back(&dst);
    map[&src] = &dst;
    dst.tag_ = src.tag_;
    dst.layer_ = src.layer_;
    dst.activeSelf_ = src.activeSelf_;
    dst.localPosition = src.localPosition;
    dst.localScale = src.localScale;
    dst.localRotation = src.localRotation;
    for (const auto& c : src.components_) {
      if (c->pendingDestroy_) continue;
      const TypeInfo* type = types_.TypeOf(*c);
      assert(type != nullptr && type->create && "cloning needs every component type registered");
      // dst is still staged, so this neither prepares nor awakens the copy; that must wait until
      // its fields are filled.
      Component& copy = AddComponent(dst, *type);
      copy.enabled_ = c->enabled_;
      map[c.get()] = &copy;
      pairs.emplace_back(c.get(), &copy);
    }
    for (const GameObject* child : src.children_) {
      if (!child->pendingDestroy_) self(self, *child, &dst);
    }
    return dst;
  };
  copyTree(copyTree, original, nullptr);
  // Plain names, not a structured binding: clang 14 (the fuzz build) cannot capture those.
  for (const auto& pair : pairs) {
    const Component* src = pair.first;
    Component* dst = pair.second;
    const TypeInfo* type = types_.TypeOf(*src);
    type->ForEachField([&](const FieldInfo& f) {
      f.copy(static_cast<const Object*>(src), static_cast<Object*>(dst), map);
    });
  }
  return made;
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
  CloneMap map;
  std::vector<GameObject*> made = CloneTree(original, map);
  GameObject& root = *made.front();
  if (parent != nullptr) {
    root.parent_ = parent;
    parent->children_.push_back(&root);
  }
  // Under a staged parent the copy stays staged and is committed along with that parent's tree.
  // Listeners hear of it only after Commit, when its creation steps have run.
  if (parent == nullptr || parent->committed_) {
    Commit({&root});
    Notify(ObjectMade{root});
  }
  return root;
}

// Unlike Instantiate, this leaves the copy staged even without a parent and sends no notice; it
// waits for a later Commit of its tree.
GameObject& Engine::CloneStaged(const GameObject& original, GameObject* stagedParent) {
  assert(stagedParent == nullptr || !stagedParent->committed_);
  CloneMap map;
  GameObject& root = *CloneTree(original, map).front();
  if (stagedParent != nullptr) {
    root.parent_ = stagedParent;
    stagedParent->children_.push_back(&root);
  }
  return root;
}

GameObject& Engine::Instantiate(const TemplateRef& original, GameObject* parent) {
  assert(original.original && "instantiating an empty template");
  return Instantiate(*original.original, parent);
}

// Searches in commit order and returns the first match, so staged, inactive and dying objects are
// not found.
GameObject* Engine::FindObject(std::string_view name) const {
  for (GameObject* o : objects_) {
    if (o->name == name && !o->pendingDestroy_ && o->activeInHierarchy()) return o;
  }
  return nullptr;
}

}  // namespace eng
