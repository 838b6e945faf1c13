#pragma once
#include "engine/content/asset_store.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/combat/item_queue.h"

namespace game {

// Ready-made clones of one template, handed out and taken back first in, first out, so play
// creates no objects once the pool is filled. Callers find the pool through the item type's
// Instance; the pool created last serves.
template <class T>
class ObjectPool : public eng::Component {
 public:
  static inline eng::Ref<ObjectPool<T>> Instance;

  int size = 0;
  eng::TemplateRef templateObject;
  eng::Ref<T> item;

  void Awake() override { Instance = eng::Ref<ObjectPool<T>>(this); }

  void Start() override {
    for (int i = 0; i < size; ++i) AddObject();
  }

  // The item's object is active on return; an empty queue grows by one clone. Nothing when the
  // template cannot make items (reported once).
  T* GetItem() {
    if (_objects.empty()) AddObject();
    if (_objects.empty()) return nullptr;
    item = _objects.Pop();
    item->gameObject().SetActive(true);
    return item.get();
  }

  void ReturnItem(T& given) {
    _objects.Push(eng::Ref<T>(&given));
    given.gameObject().SetActive(false);
  }

  std::size_t idleCount() const { return _objects.size(); }

 private:
  void AddObject() {
    if (!templateObject || templateObject.original->template GetComponent<T>() == nullptr) {
      if (!reported_) {
        reported_ = true;
        engine().log().Error("pool on '" + gameObject().Path() + "': template '" + templateObject.path +
                             "' is missing or lacks the pool's item component");
      }
      return;
    }
    eng::GameObject& clone = engine().Instantiate(templateObject);
    clone.SetActive(false);
    _objects.Push(eng::Ref<T>(clone.GetComponent<T>()));
  }

  ItemQueue<T> _objects;
  bool reported_ = false;
};

// The pool serving items of type T, or nothing when the scene has none.
template <class T>
ObjectPool<T>* PoolOf() {
  return ObjectPool<T>::Instance.get();
}

}  // namespace game
