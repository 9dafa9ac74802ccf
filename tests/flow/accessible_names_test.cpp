// The accessible names of both windows: one for every control of each layout, and none for a control that is not.
#include "flow/accessible_names.h"
#include "flow/layout_table.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Checks the tables of accessible names against the layouts of the signal window and the password
// dialog. TWindowNames pairs a layout with its names, so that one loop can look both ways: from
// each control to its name, and from each name back to a control. The other tests pin the wording
// for the criteria marks and the rule for when a text control also tells its text.
struct TWindowNames {
    const char* Window;
    std::span<const TControlLayout> Layout;
    std::span<const TAccessibleName> Names;
};

TEST(AccessibleNames, every_control_of_both_layouts_has_one_name_and_every_name_a_control) {
    for (const TWindowNames& window :
         {TWindowNames{"signal window", SignalWindowLayout(), SignalWindowAccessibleNames()},
          TWindowNames{"password dialog", PasswordDialogLayout(), PasswordDialogAccessibleNames()}}) {
        for (const TControlLayout& row : window.Layout) {
            const char* name = FindAccessibleName(window.Names, row.Name);
            // A null pointer (no entry) and an empty name both fail here.
            EXPECT_TRUE(name && *name) << window.Window << ": " << row.Name << " has no accessible name";
        }
        std::set<std::string> named;
        for (const TAccessibleName& entry : window.Names) {
            EXPECT_TRUE(FindControl(window.Layout, entry.Control)) << window.Window << ": no control " << entry.Control;
            // A second entry for the same control makes insert report false; a lookup by control
            // alone would not reveal it.
            EXPECT_TRUE(named.insert(entry.Control).second) << window.Window << ": " << entry.Control << " named twice";
        }
    }
}

TEST(AccessibleNames, a_criterion_s_two_marks_say_which_state_they_stand_for) {
    const auto names = SignalWindowAccessibleNames();
    for (const char* digit : {"1", "2", "3", "4"}) {
        const std::string tick = std::string("Image_Criteria") + digit + "_true";
        const std::string cross = std::string("Image_Criteria") + digit + "_false";
        EXPECT_STREQ(FindAccessibleName(names, tick.c_str()), ("Criterion " + std::string(digit) + " met").c_str());
        EXPECT_STREQ(FindAccessibleName(names, cross.c_str()),
                     ("Criterion " + std::string(digit) + " not met").c_str());
    }
}

TEST(AccessibleNames, a_text_control_tells_its_text_unless_its_text_is_its_name) {
    // The text is told only when it adds something: "CALL" differs from the name "Signal", while a
    // text equal to the name, or an empty one, gives an empty description.
    EXPECT_EQ(ShownTextDescription(u"Signal", u"CALL"), u"CALL");
    EXPECT_EQ(ShownTextDescription(u"Enter password:", u"Enter password:"), u"");
    EXPECT_EQ(ShownTextDescription(u"Status", u""), u"");
}

} // namespace
