/*
 * Checks a replaceable service slot that falls back to a null object whenever nothing is
 * installed. The tests reach one shared seam through an accessor, install owned or borrowed
 * greeters and see which one answers. The reset after each test clears that shared slot for the
 * next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ResetRegistry.h"
#include "foundation/Seam.h"

using namespace Talvorin;

namespace {

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() = 0;
};

struct NullGreeter final : IGreeter {
    std::string Greet() override { return "null"; }
};

struct NamedGreeter final : IGreeter {
    explicit NamedGreeter(std::string n) : name(std::move(n)) {}
    std::string Greet() override { return name; }
    std::string name;
};

Seam<IGreeter>& Greeter() {
    // The static reference makes Create run once, so repeated calls return the same seam.
    static auto& seam = Seam<IGreeter>::Create<NullGreeter>("Test.SeamTest.Greeter");
    return seam;
}

class SeamTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::ResetRegistry::ResetAll(); }
};

} // namespace

TEST_F(SeamTest, NullObjectUntilInstalledAndAfterSetNullOrReset) {
    EXPECT_EQ(Greeter()->Greet(), "null");
    EXPECT_FALSE(Greeter().IsInstalled());

    Greeter().Set(std::make_shared<NamedGreeter>("owned"));
    EXPECT_EQ(Greeter()->Greet(), "owned");
    EXPECT_TRUE(Greeter().IsInstalled());
    // Setting null restores the NullGreeter, so the arrow operator still reaches an object.
    Greeter().Set(nullptr);
    EXPECT_EQ(Greeter()->Greet(), "null");
    EXPECT_FALSE(Greeter().IsInstalled());

    Greeter().Set(std::make_shared<NamedGreeter>("again"));
    Engine::ResetRegistry::ResetAll();
    EXPECT_EQ(Greeter()->Greet(), "null");
}

TEST_F(SeamTest, BorrowedServiceIsNotOwnedAndOnlyItsOwnerUnsetsIt) {
    NamedGreeter first("first");
    NamedGreeter second("second");
    Greeter().SetBorrowed(first);
    Greeter().SetBorrowed(second);
    // Unset acts only if its argument is the current service, so second stays installed.
    Greeter().Unset(first); // a late uninstall of the predecessor
    EXPECT_EQ(Greeter()->Greet(), "second");
    Greeter().Unset(second);
    EXPECT_EQ(Greeter()->Greet(), "null");
}

TEST_F(SeamTest, ReplacedServiceMayReachTheSeamFromItsDestructor) {
    struct Uninstalling final : IGreeter {
        std::string Greet() override { return "uninstalling"; }
        // Runs while the next Set is replacing this object, so Unset re-enters the seam and must
        // leave the successor in place.
        ~Uninstalling() override { Greeter().Unset(*this); }
    };
    Greeter().Set(std::make_shared<Uninstalling>());
    Greeter().Set(std::make_shared<NamedGreeter>("successor"));
    EXPECT_EQ(Greeter()->Greet(), "successor");
}
