/*
 * Drives the application object over the fake backend. The tests cover which form becomes the main
 * form, how Run loops until Terminate, what DestroyForms leaves behind, how the taskbar entry
 * follows visible windows, how exception messages are shaped, and what happens when the process
 * exits inside or before the loop. Each test gets an AppFixtureState, which installs a fake
 * backend and an error recorder and puts the application object back afterwards. TLoggedForm
 * writes into a function-local static log, so SetUp empties it before each test.
 */
#include "FakeBackend.h"

#include "platform/Application.h"
#include "platform/Form.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::AppFixtureState;

// A form that logs two things: on creation, whether the application already had a main form, and
// on destruction, how many components it still owns. It always owns one extra component from its
// constructor.
class TLoggedForm : public TForm {
public:
    explicit TLoggedForm(TComponent* owner) : TForm(owner) {
        OnCreate = [](TObject*) {
            Log().push_back(std::string("create, main form ") +
                            (Application().MainForm() ? "set" : "not yet set"));
        };
        OnDestroy = [](TObject* sender) {
            Log().push_back("destroy with " +
                            std::to_string(static_cast<TForm*>(sender)->ComponentCount()) +
                            " components");
        };
        new TComponent(this);
    }
    // The log is static so that the lambdas, which capture nothing, can reach it.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { TLoggedForm::Log().clear(); }
    AppFixtureState app;
};

TEST_F(ApplicationTest, FirstCreatedFormBecomesMainFormAfterItsCreation) {
    TLoggedForm* first = nullptr;
    TLoggedForm* second = nullptr;
    Application().CreateForm(first);
    // The log shows that the first form's OnCreate ran before it became the main form. The second
    // form leaves the main form unchanged.
    EXPECT_EQ(Application().MainForm(), first);
    Application().CreateForm(second);
    EXPECT_EQ(Application().MainForm(), first);
    EXPECT_EQ(first->Owner(), &Application());
    EXPECT_EQ(TLoggedForm::Log(),
              (std::vector<std::string>{"create, main form not yet set", "create, main form set"}));
}

TEST_F(ApplicationTest, ReferenceIsSetBeforeOnCreateRuns) {
    // CreateForm takes the pointer by reference. Making that reference a static lets the form's
    // OnCreate check that it has already been set to the form itself.
    struct TSelfForm : TForm {
        static TSelfForm*& Ref() {
            static TSelfForm* ref = nullptr;
            return ref;
        }
        explicit TSelfForm(TComponent* owner) : TForm(owner) {
            OnCreate = [this](TObject*) { seen = Ref() == this; };
        }
        bool seen = false;
    };
    TSelfForm::Ref() = nullptr;
    Application().CreateForm(TSelfForm::Ref());
    EXPECT_TRUE(TSelfForm::Ref()->seen);
}

TEST_F(ApplicationTest, RunShowsMainFormOnlyWhileShowMainFormIsOn) {
    for (bool showMainForm : {true, false}) {
        // Each round installs its own fake backend, so windows[0] belongs to this round's form.
        AppFixtureState fresh;
        Application().SetShowMainForm(showMainForm);
        TForm* form = nullptr;
        Application().CreateForm(form);
        fresh.backend.duringLoop = [] { Application().Terminate(); };
        Application().Run();
        EXPECT_EQ(form->Visible(), showMainForm);
        EXPECT_EQ(fresh.backend.windows[0].visible, showMainForm);
        EXPECT_TRUE(Application().Terminated());
        // Destroys this round's form while its own backend is still installed.
        Application().DestroyForms();
    }
}

TEST_F(ApplicationTest, RunDispatchesUntilTerminated) {
    TForm* form = nullptr;
    Application().CreateForm(form);
    int rounds = 0;
    // A loop that returns early for some other reason is entered again.
    app.backend.duringLoop = [&] {
        // The fake RunLoop returns after each duringLoop, and Run calls it again until Terminate.
        // Three rounds therefore mean three loops.
        if (++rounds == 3)
            Application().Terminate();
    };
    Application().Run();
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(app.backend.loops, 3);
}

TEST_F(ApplicationTest, TerminateBeforeRunAndRunWithoutMainForm) {
    Application().Run(); // no main form: nothing to run
    EXPECT_EQ(app.backend.loops, 0);
    TForm* form = nullptr;
    Application().CreateForm(form);
    // Calling Terminate before Run makes Run return without entering the loop.
    Application().Terminate();
    Application().Run();
    EXPECT_EQ(app.backend.loops, 0);
}

TEST_F(ApplicationTest, DestroyFormsRunsOnDestroyBeforeComponentsGoLastFirst) {
    TLoggedForm* first = nullptr;
    TLoggedForm* second = nullptr;
    Application().CreateForm(first);
    Application().CreateForm(second);
    // Drops the creation entries, so only the destruction entries are compared.
    TLoggedForm::Log().clear();
    Application().DestroyForms();
    // Each OnDestroy still sees its form's one component, so OnDestroy runs before the owned
    // components are freed.
    EXPECT_EQ(TLoggedForm::Log(),
              (std::vector<std::string>{"destroy with 1 components", "destroy with 1 components"}));
    EXPECT_EQ(Application().ComponentCount(), 0);
    EXPECT_EQ(Application().MainForm(), nullptr);
    EXPECT_TRUE(Application().Forms().empty());
}

TEST_F(ApplicationTest, TaskbarEntryFollowsVisibleFormsAndCanBeHidden) {
    TForm* form = nullptr;
    Application().CreateForm(form);
    // A tray icon hides the entry before anything is shown...
    Application().SetTaskbarEntryVisible(false);
    EXPECT_FALSE(Application().TaskbarEntryVisible());
    // ...showing a window brings it back, hiding the last one removes it.
    form->Show();
    EXPECT_TRUE(Application().TaskbarEntryVisible());
    Application().SetTaskbarEntryVisible(false);
    EXPECT_FALSE(Application().TaskbarEntryVisible());
    form->Hide();
    form->Show();
    EXPECT_TRUE(Application().TaskbarEntryVisible());
    form->Hide();
    EXPECT_FALSE(Application().TaskbarEntryVisible());
    // Six changes are requested but the backend gets four. The requests that would leave the entry
    // as it was never reach it: the first hide, and the form's first Hide.
    EXPECT_EQ(app.backend.taskbar, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ApplicationTest, ExceptionMessagesGetAFullStopAndTheTitle) {
    Application().SetTitle("Kelvane");
    struct Case {
        std::string thrown, shown;
    };
    // The recorder joins the title and the message with '|'. A full stop is added unless the
    // message already ends in one, and an empty message stays empty.
    const Case cases[] = {{"Boom", "Kelvane|Boom."}, {"Done.", "Kelvane|Done."}, {"", "Kelvane|"}};
    for (const Case& c : cases)
        Guarded(nullptr, [&] { throw std::runtime_error(c.thrown); });
    // An exception that is not a standard exception is reported as "Unknown error.".
    Guarded(nullptr, [] { throw 42; });
    ASSERT_EQ(app.errors.messages.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(app.errors.messages[i], cases[i].shown);
    EXPECT_EQ(app.errors.messages[3], "Kelvane|Unknown error.");
    // Puts the title back to empty for the tests that follow.
    Application().SetTitle("");
}

// The process may end without returning from Run: a library calls exit() from a sample,
// or the window system goes away and its client library exits. Then the forms still
// store what they keep (their OnDestroy runs once), the exit status is the caller's, and
// nothing touches the application's lists after they are gone.
class TStoringForm : public TForm {
public:
    // Owns one component and writes a marker to stderr in OnDestroy, so the death tests can count
    // how often OnDestroy runs.
    explicit TStoringForm(TComponent* owner) : TForm(owner) {
        new TComponent(this);
        OnDestroy = [](TObject*) { std::fputs("stored on the way out\n", stderr); };
    }
};

TEST_F(ApplicationTest, ExitInsideTheLoopRunsOnDestroyOnceAndEndsCleanly) {
    // An exit from inside the loop must run OnDestroy exactly once and keep exit status 3. The
    // regex demands the marker and nothing else on stderr.
    EXPECT_EXIT(
        {
            TStoringForm* form = nullptr;
            Application().CreateForm(form);
            app.backend.duringLoop = [] { std::exit(3); };
            Application().Run();
        },
        ::testing::ExitedWithCode(3), "^stored on the way out\n$");
}

TEST_F(ApplicationTest, ExitBeforeTheLoopStoresNothingAndEndsCleanly) {
    // Before the loop the user cannot have moved anything: storing then would only
    // overwrite the stored settings with the description's defaults.
    EXPECT_EXIT(
        {
            TStoringForm* form = nullptr;
            Application().CreateForm(form);
            form->OnDestroy = [](TObject*) { ::_exit(9); };
            std::exit(4);
        },
        ::testing::ExitedWithCode(4), "");
}

TEST_F(ApplicationTest, ALoopThatReturnsNormallyLeavesNoExitWork) {
    EXPECT_EXIT(
        {
            TStoringForm* form = nullptr;
            Application().CreateForm(form);
            app.backend.duringLoop = [] { Application().Terminate(); };
            Application().Run();
            std::fputs(Application().Running() ? "running\n" : "ended\n", stderr);
            Application().DestroyForms();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^ended\nstored on the way out\n$");
}

} // namespace
} // namespace kelvane
