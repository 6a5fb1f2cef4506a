#include "toolkit/lists/list_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "toolkit/lists/list_typed.h"

namespace tktest {

ListPtr ListOf(const std::vector<std::string>& texts) {
  ListPtr list{NEWLIST()};
  for (const std::string& text : texts) ADDELEMENT_S(list.get(), text.c_str());
  return list;
}

std::vector<TkElement*> ChainOf(const TkList& list) {
  std::vector<TkElement*> chain;
  for (TkElement* element = list.first; element != nullptr; element = element->next) {
    chain.push_back(element);
  }
  return chain;
}

std::vector<std::string> TextsOf(const TkList& list) {
  std::vector<std::string> texts;
  for (const TkElement* element : ChainOf(list)) texts.push_back(element->text);
  return texts;
}

std::string CurrentText(const TkList& list) { return list.current == nullptr ? "(none)" : list.current->text; }

std::string ChainFault(const TkList& list) {
  const std::vector<TkElement*> chain = ChainOf(list);
  if ((list.first == nullptr) != (list.last == nullptr)) return "first and last disagree on emptiness";
  if (!chain.empty() && chain.back() != list.last) return "last is not the end of the chain";
  const TkElement* previous = nullptr;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (chain[i]->position != static_cast<int32_t>(i + 1)) {
      return "element " + std::to_string(i + 1) + " has position " + std::to_string(chain[i]->position);
    }
    if (chain[i]->previous != previous) return "element " + std::to_string(i + 1) + " has a wrong previous link";
    previous = chain[i];
  }
  if (list.current != nullptr && std::find(chain.begin(), chain.end(), list.current) == chain.end()) {
    return "the current element is not in the chain";
  }
  return "";
}

bool Values::operator==(const Values& other) const {
  return text == other.text && int16 == other.int16 && int8 == other.int8 && int32 == other.int32 &&
         int64 == other.int64 && std::bit_cast<uint64_t>(real) == std::bit_cast<uint64_t>(other.real);
}

Values ValuesOf(const TkElement& element) {
  return {element.text, element.int16, element.int8, element.int32, element.int64, element.real};
}

void PrintTo(const Values& v, std::ostream* out) {
  *out << "{\"" << v.text << "\", " << v.int16 << ", " << int{v.int8} << ", " << v.int32 << ", " << v.int64 << ", "
       << v.real << "}";
}

void ExpectCase(const ChainCase& c) {
  ListPtr list = ListOf(c.before);
  if (c.select != 0) {
    ASSERT_NE(SELECTELEMENT(list.get(), c.select), nullptr) << "selecting position " << c.select;
  }
  c.act(list.get());
  EXPECT_EQ(ChainFault(*list), "");
  EXPECT_EQ(TextsOf(*list), c.after);
  EXPECT_EQ(CurrentText(*list), c.current);
}

}  // namespace tktest
