/*
 * Exercises the element store together with the name, pattern and plane tables that draw on the
 * same memory budget. The tables are globals, so the tests create records through the store, then
 * read the tables and the free byte count directly. Where a message is expected,
 * reporter.stop_at_message decides whether it throws MessageStop or lets the call return its
 * failure value. Several tests end with store_reset and compare the budget with a reading taken
 * earlier.
 */
#include "translator/geometry/element_store.h"

#include <gtest/gtest.h>

#include "translator/geometry/heap_budget.h"
#include "translator/geometry/names.h"
#include "translator/geometry/store_fixture_test.h"
#include "translator/core/jobplan.h"

namespace translator {
namespace {

using testing::StoreTest;

class ElementStore : public StoreTest {};

// Copies just the entries in use, so a comparison checks order and count at once.
std::vector<Element*> table() { return {element_table.begin(), element_table.begin() + element_count}; }

TEST_F(ElementStore, CreatesAtTheEndAndAtZero) {
  EXPECT_EQ(element_create(0, kind_point), 0);
  Element* first = element_table[0];
  EXPECT_EQ(element_create(1, kind_line), 1);
  Element* second = element_table[1];
  EXPECT_EQ(element_create(element_count, kind_arc), 2);
  Element* third = element_table[2];
  // Inserting at 0 moves the three existing pointers up one place; the records themselves stay
  // where they are, so the saved addresses remain valid.
  EXPECT_EQ(element_create(0, kind_spline), 0);
  Element* front = element_table[0];
  EXPECT_EQ(table(), (std::vector<Element*>{front, first, second, third}));
  EXPECT_EQ(elem_kind(*front), kind_spline);
  // Index 2 is where `second` sits after the insert at 0, so the new point pushes it to 3.
  EXPECT_EQ(element_create(2, kind_point), 2);
  EXPECT_EQ(element_count, 5);
  EXPECT_EQ(element_table[3], second);
  // With five elements, index 5 would append; 6 would leave a hole and is refused, with the count
  // unchanged.
  EXPECT_EQ(element_create(6, kind_point), -1);
  EXPECT_EQ(element_create(-1, kind_point), -1);
  EXPECT_EQ(element_count, 5);
}

TEST_F(ElementStore, NewRecordsReadAsNotSet) {
  // The mark for a coordinate not yet set is 1.0e6 in x and y, while z starts at 0.
  const Point3 unset{1.0e6, 1.0e6, 0.0};
  const struct {
    int kind;
    bool start_unset, centre_unset;
  } cases[] = {{kind_point, false, false},   {kind_line, true, false},    {kind_arc, true, true},
               {kind_circle, true, true},    {kind_polyline, true, false}, {kind_ellipse, false, false},
               {kind_spline, false, false},  {kind_pattern, false, false}, {kind_helix, false, false}};
  // Kinds without a start or centre mark keep zero bytes at those offsets, which is why the
  // comparison with `unset` has to come out false for them.
  for (const auto& c : cases) {
    Element& e = add(c.kind);
    EXPECT_EQ(elem_kind(e), c.kind);
    EXPECT_EQ(name_index(e), 0) << c.kind;
    EXPECT_EQ(end_point(e), unset) << c.kind;
    EXPECT_EQ(start_point(e) == unset, c.start_unset) << c.kind;
    EXPECT_EQ(center_point(e) == unset, c.centre_unset) << c.kind;
    if (c.centre_unset) {
      EXPECT_EQ(radius(e), 1.0e6);
      EXPECT_EQ(direction(e), 1);
    }
    EXPECT_EQ(node_count(e), 0);
  }
}

TEST_F(ElementStore, RemoveLeavesNoHoleAndKeepsTheRecord) {
  // The x value numbers the records, so they can be told apart after they have moved in the table.
  for (int i = 0; i < 4; ++i) set_end_point(add(kind_point), {double(i), 0, 0});
  const std::vector<Element*> before = table();
  Element* last = element_remove(3);
  EXPECT_EQ(last, before[3]);
  EXPECT_EQ(table(), (std::vector<Element*>{before[0], before[1], before[2]}));
  EXPECT_EQ(end_point(*last).x, 3.0); // still allocated
  Element* middle = element_remove(1);
  EXPECT_EQ(middle, before[1]);
  EXPECT_EQ(table(), (std::vector<Element*>{before[0], before[2]}));
  EXPECT_EQ(end_point(*element_table[1]).x, 2.0);
  // Two entries are left, so index 2 is now just past the end.
  EXPECT_EQ(element_remove(2), nullptr);
  EXPECT_EQ(element_remove(-1), nullptr);
  // Both records have already left the table, so freeing them must not change element_count.
  element_free(last);
  element_free(middle);
  EXPECT_EQ(element_count, 2);
}

TEST_F(ElementStore, RefusesTheElementPastTheTable) {
  // Appending keeps the fill cheap, as no pointers need to move.
  for (int i = 0; i < element_capacity; ++i) ASSERT_EQ(element_create(i, kind_point), i);
  // With the stop off, the full-table message returns and element_create goes on to give -1.
  reporter.stop_at_message = false;
  EXPECT_EQ(element_create(element_count, kind_point), -1);
  EXPECT_EQ(element_create(0, kind_point), -1);
  EXPECT_EQ(element_count, element_capacity);
  reporter.stop_at_message = true;
  EXPECT_THROW(element_create(0, kind_point), MessageStop);
  EXPECT_EQ(message_at_key(), "ERROR:  10000 elements stored, no room for more");
  // Three refused creations, one bell for each, whether or not the message threw.
  EXPECT_EQ(reporter.bells(), 3);
}

TEST_F(ElementStore, KeepsTheReserveFree) {
  // Leaves 2044 bytes: the reserve of 2000 plus one 44-byte point.
  leave_free(2000 + record_size(kind_point));
  EXPECT_EQ(element_create(0, kind_point), 0); // 2044 bytes were free
  EXPECT_EQ(store_free_memory(), 2000);
  EXPECT_EQ(element_create(1, kind_point), 1); // 2000 still suffice
  reporter.stop_at_message = true;
  // The second point took the free bytes from 2000 to 1956. The check compares the free bytes
  // before the allocation with the reserve, so the shortfall shows up one creation later.
  EXPECT_THROW(element_create(2, kind_point), MessageStop);
  EXPECT_EQ(message_at_key(), "ERROR:  1956 bytes left, not enough memory");
  reporter.stop_at_message = false;
  EXPECT_EQ(element_create(2, kind_point), -1);
  EXPECT_EQ(element_count, 2);
}

TEST_F(ElementStore, NodesAreRefusedQuietlyWhenTheBudgetIsOut) {
  Element& polyline = add(kind_polyline);
  ASSERT_TRUE(element_append_node(polyline, {1, 2, 3}));
  // Exactly one narrow node: 24 bytes for the point plus 4 for a pointer. Nodes may use up the
  // reserve, which is checked only when an element is created.
  leave_free(28);
  EXPECT_TRUE(element_append_node(polyline, {4, 5, 6}));
  EXPECT_FALSE(element_append_node(polyline, {7, 8, 9}));
  // The budget is asked before the node list grows, so a refused node leaves the list as it was.
  EXPECT_EQ(node_count(polyline), 2);
  EXPECT_EQ(node_point(polyline, 1), (Point3{4, 5, 6}));
  EXPECT_EQ(reporter.bells(), 0);
}

TEST_F(ElementStore, WideVerticesKeepTheirBytes) {
  Element* e = element_allocate(kind_polyline);
  ASSERT_NE(e, nullptr);
  // The wide bit must be set before the node is appended, because node_size then gives 48 instead
  // of 24 and decides how many bytes are copied.
  set_vertex_count(*e, wide_vertices_bit | 1);
  uint8_t node[48];
  for (int i = 0; i < 48; ++i) node[i] = static_cast<uint8_t>(i + 1);
  ASSERT_TRUE(element_append_node_bytes(*e, node));
  EXPECT_EQ(e->nodes, std::vector<uint8_t>(node, node + 48));
  EXPECT_EQ(node_count(*e), 1);
  const int32_t before = store_free_memory();
  element_free(e);
  // The record's heap_bytes has added up 98 for the polyline and 48 + 4 for its node, so one free
  // returns them together.
  EXPECT_EQ(store_free_memory(), before + 98 + 52);
}

TEST_F(ElementStore, TheBudgetHoldsAFullTableOfFullSplines) {
  const int32_t at_start = store_free_memory();
  for (int i = 0; i < element_capacity; ++i) {
    Element& spline = add(kind_spline);
    // Gives each spline its largest number of points, the most node memory this kind can ask for.
    for (int k = 0; k < spline_max_points; ++k) ASSERT_TRUE(element_append_node(spline, {double(k), 0, 0}));
  }
  for (int i = 1; i < name_capacity; ++i) name_lookup_add(testing::numbered_name("GROUP", i));
  settings.max_ref_planes = 10000;
  init_plane_table();
  // Adds planes until the table refuses one with a negative index.
  while (add_unique_plane(PlaneTransform{}, 0) >= 0) {
  }
  EXPECT_EQ(plane_count(), 10000);
  // With the tables full, the reserve and another 26200 bytes must still be free.
  EXPECT_GT(store_free_memory(), store_memory_reserve + 150 * 146 + 100 * 43);
  store_reset();
  // The reset ends 1519 bytes above the first reading, since it also returns memory that was
  // already taken when the test began.
  EXPECT_EQ(store_free_memory(), at_start + 250 * 4 + 3 * 173) << "everything given back";
}

TEST_F(ElementStore, ResetEmptiesEveryTable) {
  const int32_t at_start = store_free_memory();
  ASSERT_TRUE(element_append_node(add(kind_spline), {1, 2, 3}));
  element_remove(0);  // out of the table, still allocated: the reset releases it all the same
  add(kind_point);
  // This arc is reachable through read_table alone; the reset finds it by its live slot, not by
  // its table.
  read_table_append(element_allocate(kind_arc));
  name_lookup_add("GROUP");
  ASSERT_TRUE(pattern_allocate_elements(pattern_table[0], 2));
  pattern_count = 1;
  find_or_add_plane("VIEW1", PlaneTransform{}, false);
  export_tool_table.emplace_back();
  export_layer_table.emplace_back();
  store_reset();
  EXPECT_EQ(element_count, 0);
  EXPECT_EQ(read_last_index, -1);
  EXPECT_EQ(name_last_index(), -1);
  EXPECT_EQ(pattern_count, 0);
  EXPECT_EQ(plane_count(), 0);
  EXPECT_TRUE(export_tool_table.empty());
  EXPECT_TRUE(export_layer_table.empty());
  EXPECT_EQ(store_free_memory(), at_start + 250 * 4 + 3 * 173);
}

TEST_F(ElementStore, ReadTableTakesTheSettingsRecordAndTenThousandElements) {
  EXPECT_EQ(read_last_index, -1);
  // Indices 0 to 10000 are 10001 records, one more than element_capacity.
  for (int i = 0; i <= element_capacity; ++i) ASSERT_EQ(read_table_append(element_allocate(kind_point)), i);
  // The refused record is in no table but still live, so it is left for store_reset to release.
  EXPECT_EQ(read_table_append(element_allocate(kind_point)), -1);
  EXPECT_EQ(read_last_index, element_capacity);
  EXPECT_EQ(element_allocate(0), nullptr);
  // Kind 84 has no record size of its own and is allocated with the size of an arc, yet the kind
  // byte at offset 1 keeps 84.
  EXPECT_EQ(element_allocate(84)->bytes[1], 84);
  store_reset();
  EXPECT_EQ(read_last_index, -1);
}

TEST_F(ElementStore, KindThatCannotBeMadeEndsTheProgram) {
  reporter.stop_at_message = false;
  try {
    // The kind is checked before anything is allocated or moved, so the table is still empty after
    // the exception.
    element_create(0, kind_shape6);
    ADD_FAILURE() << "an element of that kind was made";
  } catch (const FatalEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
  }
  EXPECT_EQ(reporter.last_message(), "Memory allocation error");
  EXPECT_EQ(element_count, 0);
}

TEST_F(ElementStore, PointerSlotsAreCleared) {
  Element spline;
  set_elem_kind(spline, kind_spline);
  // The fill also overwrites the kind byte, so the kind is set again before clear_pointer_slots,
  // which picks its offsets by kind.
  spline.bytes.fill(0xEE);
  set_elem_kind(spline, kind_spline);
  clear_pointer_slots(spline);
  for (int i = 126; i < 130; ++i) EXPECT_EQ(spline.bytes[static_cast<size_t>(i)], 0);
  EXPECT_EQ(spline.bytes[125], 0xEE);
  Element polyline;
  polyline.bytes.fill(0xEE);
  set_elem_kind(polyline, kind_polyline);
  clear_pointer_slots(polyline);
  // These are the last four bytes of the 98-byte polyline record; byte 98 lies just past it and
  // must stay untouched.
  for (int i = 94; i < 98; ++i) EXPECT_EQ(polyline.bytes[static_cast<size_t>(i)], 0);
  EXPECT_EQ(polyline.bytes[98], 0xEE);
}

class NameTable : public StoreTest {};

TEST_F(NameTable, StarIsEntryZeroAndNamesAreExact) {
  EXPECT_EQ(name_last_index(), -1);
  EXPECT_EQ(name_lookup_add("*"), 0);
  EXPECT_EQ(name_last_index(), 0);
  EXPECT_EQ(name_lookup_add("WALL"), 1);
  EXPECT_EQ(name_lookup_add("wall"), 2);
  EXPECT_EQ(name_lookup_add("WALL"), 1);
  EXPECT_EQ(name_lookup_add("WAL"), 3);
  EXPECT_EQ(name_text(2), "wall");
  // An index past the last name reads as an empty text.
  EXPECT_EQ(name_text(4), "");
  EXPECT_EQ(name_last_index(), 3);
  store_reset();
  EXPECT_EQ(name_last_index(), -1);
  // The first name after a reset gets 1, not 0, because entry 0 goes to the star.
  EXPECT_EQ(name_lookup_add("WALL"), 1);
}

TEST_F(NameTable, FullTableGivesZero) {
  for (int i = 1; i < name_capacity; ++i) ASSERT_EQ(name_lookup_add(testing::numbered_name("N", i)), i);
  EXPECT_EQ(name_last_index(), 5999);
  // A full table answers 0, which is the star's entry, so the caller gets a valid index rather
  // than an error; names already stored are still found.
  EXPECT_EQ(name_lookup_add("ONE MORE"), 0);
  EXPECT_EQ(name_lookup_add("N5999"), 5999);
  EXPECT_EQ(name_last_index(), 5999);
  EXPECT_EQ(name_text(0), "*");
}

class PatternTable : public StoreTest {};

TEST_F(PatternTable, DefinitionsHoldTheirElements) {
  PatternDefinition& d = pattern_table[0];
  set_pattern_name(d, "BOLTCIRCLE");
  // Ten letters are cut to eight, and byte 8 stays 0 after the last one.
  EXPECT_EQ(pattern_name(d), "BOLTCIRC");
  EXPECT_EQ(d.bytes[7], 'C');
  EXPECT_EQ(d.bytes[8], 0);
  const int32_t before = store_free_memory();
  ASSERT_TRUE(pattern_allocate_elements(d, 3));
  // Three elements cost 4 bytes each.
  EXPECT_EQ(store_free_memory(), before - 12);
  EXPECT_EQ(pattern_element_count(d), 3);
  // The count is stored low byte first in bytes 9 and 10.
  EXPECT_EQ(d.bytes[9], 3);
  EXPECT_EQ(d.bytes[10], 0);
  for (int i = 11; i < 15; ++i) EXPECT_EQ(d.bytes[static_cast<size_t>(i)], 0) << "pointer slot";
  EXPECT_FALSE(pattern_allocate_elements(d, -1));
  pattern_count = 1;
  store_reset();
  EXPECT_EQ(pattern_count, 0);
  EXPECT_TRUE(pattern_table[0].pattern_elements.empty());
  EXPECT_EQ(store_free_memory(), before + 250 * 4 + 3 * 173);
}

} // namespace
} // namespace translator
