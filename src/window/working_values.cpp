/*
 * Expands the value table into a list that pairs each name with its member pointer, and into
 * assignments of the starting values.
 */
#include "window/working_values.h"

namespace xl {

const std::vector<WorkingValues::Field>& WorkingValues::fields() {
  // Built at the first call and kept until the program ends.
  static const std::vector<Field> list{
#define XL314_LIST_WORKING_VALUE(type, name, start, meaning) {#name, &WorkingValues::name, meaning},
      XL314_WORKING_VALUES(XL314_LIST_WORKING_VALUE)
#undef XL314_LIST_WORKING_VALUE
  };
  return list;
}

WorkingValues WorkingValues::starting() {
  WorkingValues values;
#define XL314_START_WORKING_VALUE(type, name, start, meaning) values.name = start;
  XL314_WORKING_VALUES(XL314_START_WORKING_VALUE)
#undef XL314_START_WORKING_VALUE
  return values;
}

}  // namespace xl
