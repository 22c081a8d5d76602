/*
 * Tests how a media object library keeps its selection, how a service keeps command targets, how
 * ServiceManager forwards their events, and the CommonGridViewSettings singleton.
 * ServiceManager::Services() is a global collection, so ActiveServiceFixture adds a fresh service
 * and selects it before each test, then removes it afterwards. During the test, ActiveService()
 * and Services().SelectedItem() reach that service. Events are watched either through
 * SelectionSpy, which keeps its Subscription for as long as the spy lives, or through += handlers
 * on managers and services.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Host/Media/GeneratedMediaObject.h"
#include "Host/Services/CommonGridViewSettings.h"
#include "Host/Services/ServiceManager.h"
#include "Toolkit/Exceptions.h"

using Host::MediaObjectPtr;

namespace {

// Objects are numbered 1 to n, and each call makes new objects, distinct from any made earlier.
std::vector<MediaObjectPtr> MakeObjects(int n) {
    std::vector<MediaObjectPtr> objects;
    for (int i = 0; i < n; ++i) objects.push_back(Host::GeneratedMediaObject::Create(i + 1));
    return objects;
}

// Records every SelectedObjectsChanged of a library.
struct SelectionSpy {
    // Captures the added and removed lists of each event; index k of both vectors belongs to the
    // k-th event.
    explicit SelectionSpy(Host::MediaObjectLibrary& library)
        : subscription(library.SelectedObjectsChanged.Subscribe([this](Toolkit::Object*, Host::SelectedObjectsChangedEventArgs& e) {
              added.push_back(e.AddedObjects());
              removed.push_back(e.RemovedObjects());
          })) {}
    std::size_t Count() const { return added.size(); }
    std::vector<std::vector<MediaObjectPtr>> added, removed;
    // Declared last, so it is built after the vectors and destroyed before them; the handler never
    // writes to a vector that is already gone.
    Toolkit::Subscription subscription;
};

// Makes a service the active one for the test and removes it afterwards: Services() is global.
class ActiveServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        service = std::make_shared<Host::ServiceBase>("テスト");
        Host::ServiceManager::Services().Add(service);
        // Selecting the service makes it the active one that ServiceManager routes to.
        Host::ServiceManager::Services().SetSelectedItem(service);
    }
    // Removal keeps later tests from finding this service in the global collection.
    void TearDown() override { Host::ServiceManager::Services().Remove(service.get()); }
    std::shared_ptr<Host::ServiceBase> service;
};

}  // namespace

TEST(MediaObjectLibraryTest, SelectionKeepsOrderAndReportsEachRealChange) {
    Host::MediaObjectLibrary library;
    SelectionSpy spy(library);
    auto o = MakeObjects(4);

    EXPECT_TRUE(library.Select(o[2]));
    EXPECT_TRUE(library.Select(o[0]));
    EXPECT_FALSE(library.Select(o[2]));  // already selected: no event
    // The order is selection order, not object number.
    EXPECT_EQ(library.SelectedObjectSet().ToVector(), (std::vector<MediaObjectPtr>{o[2], o[0]}));
    ASSERT_EQ(spy.Count(), 2u);
    // Each event carries only what changed, so the second one adds just o[0].
    EXPECT_EQ(spy.added[1], (std::vector<MediaObjectPtr>{o[0]}));

    EXPECT_TRUE(library.CancelSelect(o[2]));
    // Cancelling an object that is not selected, or a null one, returns false and raises nothing,
    // so the count rises by one only.
    EXPECT_FALSE(library.CancelSelect(o[3]));
    EXPECT_FALSE(library.CancelSelect(MediaObjectPtr()));
    ASSERT_EQ(spy.Count(), 3u);
    EXPECT_EQ(spy.removed[2], (std::vector<MediaObjectPtr>{o[2]}));

    library.SetSelectedObject({o[1], o[0], nullptr, o[1]});  // nulls and repeats are dropped
    EXPECT_EQ(library.SelectedObjectSet().ToVector(), (std::vector<MediaObjectPtr>{o[1], o[0]}));
    ASSERT_EQ(spy.Count(), 4u);
    // Going from o[0] to o[1], o[0] adds only o[1] and removes nothing.
    EXPECT_EQ(spy.added[3], (std::vector<MediaObjectPtr>{o[1]}));
    EXPECT_TRUE(spy.removed[3].empty());

    library.SetSelectedObject({o[1], o[0]});  // the same selection: nothing happens
    EXPECT_EQ(spy.Count(), 4u);
    library.SetSelectedObject({o[0], o[1]});  // the order is part of the selection
    EXPECT_EQ(spy.Count(), 5u);
    EXPECT_EQ(library.SelectedObjectSet().ToVector(), (std::vector<MediaObjectPtr>{o[0], o[1]}));

    library.ClearSelectedObjectSet();
    library.ClearSelectedObjectSet();  // empty already: no second event
    EXPECT_TRUE(library.SelectedObjectSet().Empty());
    ASSERT_EQ(spy.Count(), 6u);
    // Clearing reports every removed object, in selection order.
    EXPECT_EQ(spy.removed[5], (std::vector<MediaObjectPtr>{o[0], o[1]}));

    // Select rejects null with an exception, while CancelSelect only returns false.
    EXPECT_THROW(library.Select(nullptr), Toolkit::ArgumentNullException);
}

TEST_F(ActiveServiceFixture, CommandTargetEventsReachEveryLiveServiceManager) {
    auto o = MakeObjects(3);
    auto first = std::make_unique<Host::ServiceManager>();
    Host::ServiceManager second;
    std::vector<std::vector<MediaObjectPtr>> firstRegistered, secondRegistered, secondUnregistered;
    // The sender is the manager whose event fired.
    first->CommandTargetRegistered += [&](Toolkit::Object* sender, Host::CommandTargetEventArgs& e) {
        EXPECT_EQ(sender, first.get());
        firstRegistered.push_back(e.TargetObjects());
    };
    second.CommandTargetRegistered += [&](Toolkit::Object*, Host::CommandTargetEventArgs& e) { secondRegistered.push_back(e.TargetObjects()); };
    second.CommandTargetUnregistered += [&](Toolkit::Object*, Host::CommandTargetEventArgs& e) { secondUnregistered.push_back(e.TargetObjects()); };
    int onService = 0;
    service->CommandTargetRegistered += [&](Toolkit::Object*, Host::CommandTargetEventArgs&) { ++onService; };

    // Registering through the active service's targets raises the event on the service and on each
    // manager that is alive.
    Host::CommandTargets& targets = Host::ServiceManager::ActiveService().CommandTargets();
    targets.Register({o[0], o[1]});
    ASSERT_EQ(firstRegistered.size(), 1u);
    EXPECT_EQ(firstRegistered[0], (std::vector<MediaObjectPtr>{o[0], o[1]}));
    // The second manager and the service also see this registration exactly once.
    EXPECT_EQ(secondRegistered.size(), 1u);
    EXPECT_EQ(onService, 1);

    // Only what is new is registered and reported; nothing new, no event.
    targets.Register({o[1], o[2]});
    ASSERT_EQ(secondRegistered.size(), 2u);
    EXPECT_EQ(secondRegistered[1], (std::vector<MediaObjectPtr>{o[2]}));
    // o[0] is already a target, so no event is raised.
    targets.Register({o[0]});
    EXPECT_EQ(secondRegistered.size(), 2u);

    first.reset();  // a destroyed manager no longer delivers
    // Repeats and an object never registered are skipped, so only o[1] is removed and reported,
    // and only the second manager receives it.
    targets.Unregister({o[1], o[1], MakeObjects(1)[0]});
    ASSERT_EQ(secondUnregistered.size(), 1u);
    EXPECT_EQ(secondUnregistered[0], (std::vector<MediaObjectPtr>{o[1]}));
    // The remaining targets keep their registration order.
    EXPECT_EQ(targets.Targets().ToVector(), (std::vector<MediaObjectPtr>{o[0], o[2]}));
}

TEST_F(ActiveServiceFixture, CommandTargetSelectionAndOrder) {
    auto o = MakeObjects(4);
    Host::CommandTargets& targets = service->CommandTargets();
    targets.Register({o[3], o[1], o[2]});
    // New targets start selected, so a command runs on what was just collected.
    EXPECT_EQ(targets.SelectedTargets(), (std::vector<MediaObjectPtr>{o[3], o[1], o[2]}));

    targets.Deselect(o[1].get());
    targets.Deselect(o[1].get());  // already deselected: left as it is
    targets.Select(o[0]);          // not a target: ignored
    EXPECT_FALSE(targets.IsSelected(o[0].get()));
    EXPECT_FALSE(targets.IsSelected(o[1].get()));

    // Orders by the number given to Create; the cast holds because every object here was made by
    // MakeObjects.
    auto byNumber = [](const MediaObjectPtr& a, const MediaObjectPtr& b) {
        return static_cast<Host::GeneratedMediaObject&>(*a).Number() < static_cast<Host::GeneratedMediaObject&>(*b).Number();
    };
    // Sort reorders the targets and keeps each target's selected flag, so o[1] stays deselected
    // after moving to the front.
    targets.Sort(byNumber);
    EXPECT_EQ(targets.Targets().ToVector(), (std::vector<MediaObjectPtr>{o[1], o[2], o[3]}));
    EXPECT_EQ(targets.SelectedTargets(), (std::vector<MediaObjectPtr>{o[2], o[3]}));  // in target order

    // Move returns true and puts o[3] first; the others keep their relative order.
    EXPECT_TRUE(targets.Move(o[3].get(), 0));
    EXPECT_EQ(targets.Targets().ToVector(), (std::vector<MediaObjectPtr>{o[3], o[1], o[2]}));

    // The filter refuses o[0], IsSupportedObjectType also refuses null, and Register returns the
    // newly registered objects, which here is none.
    targets.SetSupportedObjectFilter([&](const Host::MediaObjectBase& obj) { return &obj != o[0].get(); });
    EXPECT_FALSE(targets.IsSupportedObjectType(o[0].get()));
    EXPECT_FALSE(targets.IsSupportedObjectType(nullptr));
    EXPECT_TRUE(targets.Register({o[0]}).empty());
}

TEST_F(ActiveServiceFixture, ManagerRoutesToTheActiveServiceAndNeverToNull) {
    auto o = MakeObjects(1);
    Host::ServiceManager manager;
    int changes = 0;
    manager.SelectedObjectsChanged += [&](Toolkit::Object*, Host::SelectedObjectsChangedEventArgs&) { ++changes; };

    // Going through the global selected item reaches the fixture's service, and the manager's
    // ObjectLibrary answers from that same service.
    Host::ServiceManager::Services().SelectedItem()->ObjectLibrary().Select(o[0]);
    EXPECT_TRUE(service->ObjectLibrary().IsSelected(o[0].get()));
    EXPECT_TRUE(manager.ObjectLibrary().IsSelected(o[0].get()));
    // The manager passes on the library's change once.
    EXPECT_EQ(changes, 1);

    // No selected service: the fallback answers, so the library's call path stays safe.
    Host::ServiceManager::Services().SetSelectedItem(nullptr);
    ASSERT_NE(Host::ServiceManager::Services().SelectedItem(), nullptr);
    EXPECT_TRUE(Host::ServiceManager::Services().SelectedItem()->ObjectLibrary().SelectedObjectSet().Empty());

    auto stranger = std::make_shared<Host::ServiceBase>();
    // Only a service already in the collection can be selected; an unknown one throws.
    EXPECT_THROW(Host::ServiceManager::Services().SetSelectedItem(stranger), Toolkit::ArgumentOutOfRangeException);
}

TEST(CommonGridViewSettingsTest, SaveRaisesSettingsSaving) {
    // Instance returns the same object on every call.
    auto& settings = Host::CommonGridViewSettings::Instance();
    EXPECT_EQ(&settings, &Host::CommonGridViewSettings::Instance());
    int saving = 0;
    auto subscription = settings.SettingsSaving.Subscribe([&](Toolkit::Object*, Toolkit::EventArgs&) {
        ++saving;
        EXPECT_EQ(settings.CurrentDurationTime(), 450);  // listeners see the value being saved
    });
    int previous = settings.CurrentDurationTime();
    settings.SetCurrentDurationTime(450);
    settings.Save();
    EXPECT_EQ(saving, 1);
    // A negative duration is rejected.
    EXPECT_THROW(settings.SetCurrentDurationTime(-1), Toolkit::ArgumentOutOfRangeException);
    // The previous value is put back, because the singleton outlives this test.
    settings.SetCurrentDurationTime(previous);
}
