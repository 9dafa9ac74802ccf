// A screen reader's question that meets an exception gets an error code: nothing unwinds into the system's COM
// frames, which call the accessible object for a client in another process, and the program goes on.
#include "tests/win32/captured_log.h"
#include "win32/accessible_object.h"

#include <gtest/gtest.h>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// One question of IAccessible about the first control; each reads the window's controls.
struct TQuestion {
    const char* Name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    HRESULT (*Ask)(IAccessible& object, VARIANT child);
};

// Shared by the four questions that return a string; `read` selects the getter. The text starts as
// null, which SysFreeString accepts, so a getter that fails without setting it does no harm.
HRESULT AskText(IAccessible& object, VARIANT child, HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, BSTR*)) {
    BSTR text = nullptr;
    const HRESULT result = (object.*read)(child, &text);
    SysFreeString(text);
    return result;
}

const TQuestion kQuestions[] = {
    {"child_count",
     [](IAccessible& object, VARIANT) {
         long count = 0;
         return object.get_accChildCount(&count);
     }},
    {"child",
     [](IAccessible& object, VARIANT child) {
         IDispatch* found = nullptr;
         return object.get_accChild(child, &found);
     }},
    {"name", [](IAccessible& object, VARIANT child) { return AskText(object, child, &IAccessible::get_accName); }},
    {"value", [](IAccessible& object, VARIANT child) { return AskText(object, child, &IAccessible::get_accValue); }},
    {"description",
     [](IAccessible& object, VARIANT child) { return AskText(object, child, &IAccessible::get_accDescription); }},
    {"default_action",
     [](IAccessible& object, VARIANT child) { return AskText(object, child, &IAccessible::get_accDefaultAction); }},
    {"role",
     [](IAccessible& object, VARIANT child) {
         VARIANT role{};
         return object.get_accRole(child, &role);
     }},
    {"state",
     [](IAccessible& object, VARIANT child) {
         VARIANT state{};
         return object.get_accState(child, &state);
     }},
    {"focus",
     [](IAccessible& object, VARIANT) {
         VARIANT focus{};
         const HRESULT result = object.get_accFocus(&focus);
         // The answer may hold an interface pointer, which VariantClear releases.
         VariantClear(&focus);
         return result;
     }},
    {"location",
     [](IAccessible& object, VARIANT child) {
         long left = 0;
         long top = 0;
         long width = 0;
         long height = 0;
         return object.accLocation(&left, &top, &width, &height, child);
     }},
    {"do_default_action", [](IAccessible& object, VARIANT child) { return object.accDoDefaultAction(child); }},
};

struct TFailure {
    const char* Name;
    // Throws the exception; Code and Words below are the result and the log text expected for it.
    void (*Raise)();
    HRESULT Code;
    const char* Words;
};

const TFailure kFailures[] = {
    {"out_of_memory", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY, "std::bad_alloc"},
    {"plain_exception", [] { throw std::runtime_error("the rows broke"); }, E_FAIL, "the rows broke"},
    {"of_no_standard_type", [] { throw 7; }, E_FAIL, "an exception of unknown type"},
};

// GoogleTest finds this overload through the namespace of the type and prints the name in failure
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const TQuestion& question, std::ostream* out) {
    *out << question.Name;
}

void PrintTo(const TFailure& failure, std::ostream* out) {
    *out << failure.Name;
}

// The failure that the controls' reader raises. The reader captures nothing and gets at the
// current case through this pointer.
void (*RaiseFromReader)() = nullptr;

// Each case pairs a question with a failure: 11 questions and 3 failures make 33 cases.
class AccessibleObjectBarrierTest : public testing::TestWithParam<std::tuple<TQuestion, TFailure>> {};

TEST_P(AccessibleObjectBarrierTest, answers_an_error_code) {
    const auto& [question, failure] = GetParam();
    // A message-only window: it needs no display.
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Set before the reader exists, since a call through a null pointer would crash.
    RaiseFromReader = failure.Raise;
    const auto controls = std::make_shared<TAccessibleControls>(window, [] {
        RaiseFromReader();
        // Never reached while a failure is set; it gives the lambda the return type of a reader.
        return std::vector<TAccessibleControl>{};
    });
    IAccessible* object = MakeAccessibleObject(controls, -1);
    VARIANT child{};
    // A child is named by a VT_I4 number counted from 1; 0 would mean the object itself.
    child.vt = VT_I4;
    child.lVal = 1;

    // Starts as success, so a question that threw, and so assigned nothing, fails the comparison
    // with the error code as well.
    HRESULT result = S_OK;
    // Capturing starts before the question is asked, so that the message logged while answering it
    // is caught.
    const TCapturedLog log;
    EXPECT_NO_THROW(result = question.Ask(*object, child));
    EXPECT_EQ(result, failure.Code);
    EXPECT_NE(log.Text().find(std::string("varnolite.shell: answering a screen reader failed: ") + failure.Words),
              std::string::npos)
        << log.Text();
    // The object is released while the window it was made for still exists.
    object->Release();
    DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Questions, AccessibleObjectBarrierTest,
                         testing::Combine(testing::ValuesIn(kQuestions), testing::ValuesIn(kFailures)),
                         [](const testing::TestParamInfo<std::tuple<TQuestion, TFailure>>& param) {
                             // GoogleTest allows only letters, digits and underscores here and
                             // needs unique names, for example child_count_out_of_memory.
                             return std::string(std::get<0>(param.param).Name) + "_" + std::get<1>(param.param).Name;
                         });

} // namespace
