// SPDX-License-Identifier: MIT
// The effect list: newest first, an effect started during a pass waits for the next pass, and
// the list deletes exactly the effects it owns.
#include <vector>

#include "effects_fixture.h"

namespace {

// Records its updates and draws; can start another effect from inside its update.
class Probe final : public Effect {
 public:
  Probe(int id, std::vector<int>* drawn, int* deleted) : id_(id), drawn_(drawn), deleted_(deleted) {
    lifetime = 1000;
  }
  ~Probe() override {
    if (deleted_) ++*deleted_;
  }
  bool Update(int dt) override {
    ++updates;
    if (spawnOnUpdate && owner) {
      owner->Add(std::make_unique<Probe>(id_ + 100, drawn_, deleted_));
      spawnOnUpdate = false;
    }
    return Effect::Update(dt);
  }
  void Draw(Sprite*) override { drawn_->push_back(id_); }

  int updates = 0;
  bool spawnOnUpdate = false;

 private:
  int id_;
  std::vector<int>* drawn_;
  int* deleted_;
};

}  // namespace

TEST(EffectList, DrawsNewestFirstAndStepsOnlyWhatWasThereBefore) {
  std::vector<int> drawn;
  int deleted = 0;
  {
    EffectList list;
    list.Add(nullptr);  // ignored
    for (int id = 1; id <= 3; ++id) list.Add(std::make_unique<Probe>(id, &drawn, &deleted));
    auto* first = static_cast<Probe*>(list.head->next->next);
    first->spawnOnUpdate = true;

    EXPECT_TRUE(list.Update(20));
    list.Draw(nullptr);
    EXPECT_EQ(drawn, (std::vector<int>{101, 3, 2, 1}));     // the oldest ends up on top
    EXPECT_EQ(static_cast<Probe*>(list.head)->updates, 0);  // started during the pass
    EXPECT_EQ(first->updates, 1);
  }
  EXPECT_EQ(deleted, 4);  // the destructor deleted every effect
}

TEST(EffectList, FinishedEffectsAreRemovedInThePassThatEndsThem) {
  std::vector<int> drawn;
  int deleted = 0;
  EffectList list;
  auto shortLived = std::make_unique<Probe>(1, &drawn, &deleted);
  shortLived->lifetime = 40;
  list.Add(std::move(shortLived));
  list.Add(std::make_unique<Probe>(2, &drawn, &deleted));
  EXPECT_TRUE(list.Update(20));
  EXPECT_EQ(deleted, 0);
  EXPECT_TRUE(list.Update(20));  // the first reaches its lifetime of 40
  EXPECT_EQ(deleted, 1);
  list.Draw(nullptr);
  EXPECT_EQ(drawn, std::vector<int>{2});
  EXPECT_EQ(list.head->prev, nullptr);
  EXPECT_EQ(list.head->next, nullptr);
}

TEST(EffectList, RemoveLeavesAnotherListsEffectAlone) {
  int deleted = 0;
  std::vector<int> drawn;
  EffectList mine, theirs;
  theirs.Add(std::make_unique<Probe>(1, &drawn, &deleted));
  mine.Add(std::make_unique<Probe>(2, &drawn, &deleted));
  mine.Remove(theirs.head);
  mine.Remove(nullptr);
  EXPECT_EQ(deleted, 0);
  ASSERT_NE(theirs.head, nullptr);
  mine.Clear();
  EXPECT_EQ(mine.head, nullptr);
  EXPECT_EQ(deleted, 1);
  EXPECT_NE(theirs.head, nullptr);
}
