#include "toolkit/base/lasting.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

// Nothing for the runtime to run at exit, whatever the object needs.
static_assert(std::is_trivially_destructible_v<tk::Lasting<std::vector<std::string>>>);

// Records the order in which objects are destroyed.
std::vector<int>& Destroyed() {
  static std::vector<int> order;
  return order;
}

template <int Id>
struct Tracked {
  Tracked() noexcept = default;
  ~Tracked() { Destroyed().push_back(Id); }
  std::vector<int> values;
};

constinit tk::Lasting<Tracked<1>> g_first;
constinit tk::Lasting<Tracked<2>> g_second;
constinit tk::Lasting<Tracked<3>> g_unused;

TEST(Lasting, IsMadeAtFirstUseAndReleasedNewestFirstThenMadeAfresh) {
  Destroyed().clear();
  g_first->values.push_back(10);
  g_second->values.push_back(20);
  g_first->values.push_back(11);
  EXPECT_EQ(g_first->values, (std::vector<int>{10, 11}));

  tk::ReleaseLastingState();
  // The object never used is never made, so it is not destroyed either.
  EXPECT_EQ(Destroyed(), (std::vector<int>{2, 1}));

  EXPECT_TRUE(g_first->values.empty());
  tk::ReleaseLastingState();
  EXPECT_EQ(Destroyed(), (std::vector<int>{2, 1, 1}));
  tk::ReleaseLastingState();
  EXPECT_EQ(Destroyed().size(), 3u);
}

}  // namespace
