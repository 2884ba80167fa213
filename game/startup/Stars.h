#pragma once

namespace Engine {
class Context;
}

namespace LevelsData {

// The star counter, created by the level loader after Money. Writing Count stores the value without
// saving: it reaches the disk with the store's next save.
class Stars {
public:
    explicit Stars(Engine::Context& context);

    int Count() const { return m_stars; }
    void SetCount(int value);
    void AddStars(int count) { SetCount(Count() + count); }

private:
    Engine::Context& context;
    int m_stars = 0;
};

} // namespace LevelsData
