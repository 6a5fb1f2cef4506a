#include "toolkit/lists/list_chain.h"

#include <algorithm>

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

std::string CurrentText(const TkList& list) {
  return list.current == nullptr ? "(none)" : list.current->text;
}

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

}  // namespace tktest
