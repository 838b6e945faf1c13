#pragma once
// The physics stress written straight on Box2D, without the engine: what the same work costs when
// nothing but Box2D and a few plain arrays do it. Same bodies, shapes, layers and steps as the
// engine run; bullets are kept out of Box2D, moved by hand and queried against the broadphase, and
// their enters are counted from this step's pairs against the last step's.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class b2World;
class b2Body;

namespace bare {

struct Counters {
  std::uint64_t hits = 0;
  std::uint64_t rays = 0;
  std::uint64_t rayHits = 0;
};

class Stress {
 public:
  Stress(int enemies, int bullets, int rays, float groundHalfWidth);
  ~Stress();
  Stress(const Stress&) = delete;
  Stress& operator=(const Stress&) = delete;

  void Step(float dt);
  const Counters& counters() const { return counters_; }
  int contacts() const;
  int touchingPairs() const { return static_cast<int>(previous_.size()); }

 private:
  struct Enemy {
    b2Body* body = nullptr;
    float startX = 0.0f;
    float direction = 1.0f;
  };
  struct Bullet {
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
  };
  using Pair = std::pair<int, int>;  // bullet, enemy

  void Patrol();
  void WrapBullets();
  void CastRays();
  void MoveBullets(float dt);
  void CountEnters();

  std::unique_ptr<b2World> world_;
  std::vector<Enemy> enemies_;
  std::vector<Bullet> bullets_;
  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  Counters counters_;
  int rays_;
  float halfWidth_;
};

}  // namespace bare
