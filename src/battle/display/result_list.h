#pragma once

#include "core/ui/kit.h"

namespace pelka {

/// What a battle has brought, by item and quality. A key is ten times the item's id plus its quality.
class ResultList : public ui::Dialog {
 public:
  ResultList();

  void addRow(int key, int count, std::function<void()> selected);
  void showDetail(int key);

 private:
  ScrollList& list_;
  Text& hint_;
  Widget& detail_;
  Image& qualityFrame_;
  Image& itemImage_;
  Text& itemName_;
  Text& itemDetail_;
};

}  // namespace pelka
