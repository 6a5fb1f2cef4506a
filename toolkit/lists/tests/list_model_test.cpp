// Long random sequences of list operations, each checked against a simple
// reference model (a vector of items and a cursor index): after every step
// the chain, the positions, the identity of every element, all six values
// and the current element must agree with the model.
//
// CI runs a fixed seed and a bounded number of steps; set PB_LIST_MODEL_SEED
// and PB_LIST_MODEL_STEPS for other or longer runs.

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/lists/list_reference.h"

namespace {

using namespace tktest;

constexpr uint64_t kDefaultSeed = 20261222;
constexpr uint64_t kDefaultSteps = 100000;

uint64_t Setting(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  return text == nullptr || *text == '\0' ? fallback : std::strtoull(text, nullptr, 0);
}

class ModelRun {
 public:
  explicit ModelRun(uint64_t seed) : rng_(seed) {}

  // One random operation on both the list and the model; "" or the fault.
  std::string Step() {
    created_ = -1;
    std::string fault;
    const auto pick = Below(100);
    if (pick < 60) {
      switch (Below(6)) {
        case 0:
          fault = Typed(k_text);
          break;
        case 1:
          fault = Typed(k_int16);
          break;
        case 2:
          fault = Typed(k_int8);
          break;
        case 3:
          fault = Typed(k_int32);
          break;
        case 4:
          fault = Typed(k_int64);
          break;
        default:
          fault = Typed(k_real);
          break;
      }
    } else {
      fault = Single(pick - 60);
    }
    return fault.empty() ? Compare() : fault;
  }

  std::string Trace() const {
    std::ostringstream out;
    for (const std::string& line : trace_) out << "\n  " << line;
    return out.str();
  }

 private:
  std::mt19937_64 rng_;
  tktest::ListPtr list_{NEWLIST()};
  Model model_;
  std::unordered_map<const TkElement*, int> ids_;
  int created_ = -1;  // id of the element this step made, -1 for none
  std::deque<std::string> trace_;

  uint64_t Below(uint64_t bound) { return rng_() % bound; }

  // Mostly positions around the list's range, sometimes the extremes.
  int32_t Position() {
    switch (Below(20)) {
      case 0:
        return INT_MIN;
      case 1:
        return INT_MAX;
      default:
        return static_cast<int32_t>(Below(static_cast<uint64_t>(model_.Count()) + 4)) - 1;
    }
  }

  void Log(const std::string& line) {
    trace_.push_back(line);
    if (trace_.size() > 12) trace_.pop_front();
  }

  template <typename T>
  T Random() {
    return static_cast<T>(rng_());
  }

  Item Fresh() {
    Item item = model_.Fresh();
    created_ = item.id;
    return item;
  }

  // Keeps the list small, so that removals and moves meet every shape.
  bool WantsGrowth() { return Below(40) >= static_cast<uint64_t>(model_.Count()); }

  template <typename Stored, typename Arg, typename Result>
  std::string Typed(const Kind<Stored, Arg, Result>& kind) {
    const Stored value = RandomValue<Stored>();
    const Stored kept = Kept(value);
    const int32_t position = Position();
    const std::string at = std::to_string(position);
    const auto family = WantsGrowth() ? Below(7) : 3 + Below(4);
    switch (family) {
      case 0: {
        Log(std::string("ADDELEMENT") + kind.suffix);
        Item item = Fresh();
        item.values.*kind.field = kept;
        model_.Append(item);
        kind.add(list_.get(), ArgOf(value));
        return "";
      }
      case 1: {
        Log(std::string("ADDELEMENTHEAD") + kind.suffix);
        Item item = Fresh();
        item.values.*kind.field = kept;
        model_.PushHead(item);
        kind.head(list_.get(), ArgOf(value));
        return "";
      }
      case 2: {
        Log(std::string("INSERTELEMENT") + kind.suffix + " at " + at);
        Item item = Fresh();
        item.values.*kind.field = kept;
        model_.InsertAt(position, item);
        kind.insert(list_.get(), position, ArgOf(value));
        return "";
      }
      case 3: {
        Log(std::string("GETLIST") + kind.suffix);
        const Item* item = model_.Current();
        const Stored expected = item == nullptr ? Stored{} : item->values.*kind.field;
        return Same(StoredOf(kind.get(list_.get())), expected) ? "" : "GETLIST gave a wrong value";
      }
      case 4: {
        Log(std::string("SETLIST") + kind.suffix);
        if (Item* item = model_.Current()) item->values.*kind.field = kept;
        kind.set(list_.get(), ArgOf(value));
        return "";
      }
      case 5: {
        Log(std::string("GETVALUEELEMENT") + kind.suffix + " at " + at);
        const Item* item = model_.LookUp(position);
        const Stored expected = item == nullptr ? Stored{} : item->values.*kind.field;
        return Same(StoredOf(kind.getAt(list_.get(), position)), expected) ? "" : "GETVALUEELEMENT gave a wrong value";
      }
      default: {
        Log(std::string("SETVALUEELEMENT") + kind.suffix + " at " + at);
        if (Item* item = model_.LookUp(position)) item->values.*kind.field = kept;
        kind.setAt(list_.get(), position, ArgOf(value));
        return "";
      }
    }
  }

  template <typename Stored>
  Stored RandomValue() {
    if constexpr (std::is_same_v<Stored, std::string>) {
      // Any byte, a zero byte now and then to check the cut.
      std::string text(static_cast<std::size_t>(Below(7)), '\0');
      for (char& byte : text) byte = static_cast<char>(Below(8) == 0 ? 0 : 1 + Below(255));
      return text;
    } else if constexpr (std::is_same_v<Stored, double>) {
      // Any bit pattern but a signalling NaN, which x87 would quieten.
      uint64_t bits = rng_();
      if ((bits & 0x7FF0000000000000ULL) == 0x7FF0000000000000ULL && (bits & 0x000FFFFFFFFFFFFFULL) != 0) {
        bits |= 0x0008000000000000ULL;
      }
      return std::bit_cast<double>(bits);
    } else {
      return Random<Stored>();
    }
  }

  // The returned reference must be the (new) current element, null for none.
  std::string Walked(TkElement* result, const char* name) {
    if (result != list_->current) return std::string(name) + " did not return the current element";
    return (result == nullptr) == (model_.cursor < 0) ? "" : std::string(name) + " returned a wrong element";
  }

  std::string Single(uint64_t pick) {
    const int32_t a = Position();
    const int32_t b = Position();
    switch (pick % 10) {
      case 0:
        Log("FIRSTELEMENT");
        model_.cursor = model_.Count() > 0 ? 0 : -1;
        return Walked(FIRSTELEMENT(list_.get()), "FIRSTELEMENT");
      case 1:
        Log("NEXTELEMENT");
        if (model_.cursor >= 0) model_.cursor = model_.cursor + 1 < model_.Count() ? model_.cursor + 1 : -1;
        return Walked(NEXTELEMENT(list_.get()), "NEXTELEMENT");
      case 2:
        Log("PREVELEMENT");
        if (model_.cursor >= 0) model_.cursor -= 1;
        return Walked(PREVELEMENT(list_.get()), "PREVELEMENT");
      case 3:
        Log("LASTELEMENT");
        model_.cursor = model_.Count() - 1;
        return Walked(LASTELEMENT(list_.get()), "LASTELEMENT");
      case 4: {
        Log("SELECTELEMENT " + std::to_string(a));
        const bool found = model_.LookUp(a) != nullptr;
        TkElement* result = SELECTELEMENT(list_.get(), a);
        if (!found) return result == nullptr ? "" : "SELECTELEMENT found a position that names nothing";
        return Walked(result, "SELECTELEMENT");
      }
      case 5:
      case 6:
        Log("DELETEELEMENT " + std::to_string(a));
        model_.Delete(a);
        DELETEELEMENT(list_.get(), a);
        return "";
      case 7:
        Log("MOVEELEMENT " + std::to_string(a) + " " + std::to_string(b));
        model_.Move(a, b);
        MOVEELEMENT(list_.get(), a, b);
        return "";
      case 8: {
        Log("SIZELIST");
        if (model_.Count() > 0) model_.cursor = 0;
        const int32_t size = SIZELIST(list_.get());
        return size == model_.Count() ? "" : "SIZELIST gave " + std::to_string(size);
      }
      default:
        if (Below(4) != 0) return Single(Below(9));
        if (Below(2) == 0) {
          Log("CLEARLIST");
          CLEARLIST(list_.get());
        } else {
          Log("DELETELIST, NEWLIST");
          list_.reset(NEWLIST());
        }
        model_.items.clear();
        model_.cursor = -1;
        return "";
    }
  }

  std::string Compare() {
    const std::string fault = tktest::ChainFault(*list_);
    if (!fault.empty()) return fault;
    const std::vector<TkElement*> chain = tktest::ChainOf(*list_);
    if (chain.size() != model_.items.size()) return "the chain holds " + std::to_string(chain.size()) + " elements";
    std::unordered_map<const TkElement*, int> ids;
    for (std::size_t i = 0; i < chain.size(); ++i) {
      const TkElement& element = *chain[i];
      const Item& item = model_.items[i];
      const auto known = ids_.find(&element);
      const int id = known != ids_.end() ? known->second : created_;
      const std::string where = "position " + std::to_string(i + 1) + ": ";
      if (id != item.id) return where + "holds element " + std::to_string(id) + ", not " + std::to_string(item.id);
      ids[&element] = id;
      if (!(tktest::ValuesOf(element) == item.values)) return where + "a value differs from the model";
    }
    ids_ = std::move(ids);
    const TkElement* expected = model_.cursor < 0 ? nullptr : chain[static_cast<std::size_t>(model_.cursor)];
    if (list_->current != expected) return "the current element should be at index " + std::to_string(model_.cursor);
    return "";
  }
};

TEST(ListModel, RandomOperationsMatchTheModel) {
  const uint64_t seed = Setting("PB_LIST_MODEL_SEED", kDefaultSeed);
  const uint64_t steps = Setting("PB_LIST_MODEL_STEPS", kDefaultSteps);
  ModelRun run(seed);
  for (uint64_t step = 1; step <= steps; ++step) {
    const std::string fault = run.Step();
    ASSERT_EQ(fault, "") << "seed " << seed << ", step " << step << ", last operations:" << run.Trace();
  }
  RecordProperty("steps", std::to_string(steps));
}

}  // namespace
