#include "ipconfig/ConnectionNames.h"
#include "platform/Registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarnelo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keys by full path. Opening is all the registry offers, and only for reading; the fake notes every open
// and how many keys stand open at once.
class FakeRegistry final : public IRegistry {
public:
    struct Key {
        std::vector<std::string> subkeys;
        std::map<std::string, RegistryText> values;
    };
    std::map<std::string, Key> keys;
    std::vector<std::string> refused; // exist, but access is refused
    mutable std::vector<std::string> opened;
    mutable int open = 0;
    mutable int mostOpen = 0;

    std::unique_ptr<IRegistryKey> OpenKeyReadOnly(const std::string& path) const override {
        opened.push_back(path);
        const auto key = keys.find(path);
        if (key == keys.end() || std::find(refused.begin(), refused.end(), path) != refused.end()) {
            return nullptr;
        }
        return std::make_unique<OpenKey>(key->second, *this);
    }

private:
    class OpenKey final : public IRegistryKey {
    public:
        OpenKey(const Key& key, const FakeRegistry& owner) : key_(key), owner_(owner) {
            owner_.mostOpen = std::max(owner_.mostOpen, ++owner_.open);
        }
        OpenKey(const OpenKey&) = delete;
        OpenKey& operator=(const OpenKey&) = delete;
        ~OpenKey() override { --owner_.open; }
        std::vector<std::string> SubkeyNames() const override { return key_.subkeys; }
        RegistryText ReadText(const std::string& valueName) const override {
            const auto value = key_.values.find(valueName);
            return value == key_.values.end() ? RegistryText{} : value->second;
        }

    private:
        const Key& key_;
        const FakeRegistry& owner_;
    };
};

RegistryText Text(std::string text) {
    return {RegistryText::Kind::Text, std::move(text)};
}

class ConnectionNamesTest : public ::testing::Test {
protected:
    // A class key may list connection keys that have no Connection key, as most class keys do.
    void AddClass(const std::string& base, const std::string& name,
                  const std::vector<std::pair<std::string, std::optional<RegistryText>>>& connections) {
        registry.keys[base].subkeys.push_back(name);
        auto& classKey = registry.keys[base + '\\' + name];
        for (const auto& [connection, value] : connections) {
            classKey.subkeys.push_back(connection);
            if (value) {
                auto& key = registry.keys[base + '\\' + name + '\\' + connection + "\\Connection"];
                if (value->kind != RegistryText::Kind::Missing) {
                    key.values["Name"] = *value;
                }
            }
        }
    }

    FakeRegistry registry;
};

TEST_F(ConnectionNamesTest, WalksEveryClassInOrderKeepingDuplicatesAndEmptyNames) {
    const std::string base(kNetworkKey);
    AddClass(base, "{4D36E972}", {{"{A}", Text("로컬 영역 연결")}, {"Descriptions", std::nullopt}, {"{B}", Text("")}});
    AddClass(base, "{4D36E975}", {});
    AddClass(base, "{OTHER}", {{"{C}", Text("로컬 영역 연결")}, {"{D}", RegistryText{}}, {"{E}", Text("Wi-Fi")}});

    EXPECT_THAT(ReadConnectionNames(registry), ElementsAre("로컬 영역 연결", "", "로컬 영역 연결", "Wi-Fi"));
    EXPECT_EQ(registry.mostOpen, 1) << "every key is closed before the next one opens";
    EXPECT_EQ(registry.open, 0);
}

TEST_F(ConnectionNamesTest, ConnectionsCarryTheirKeyNamesInTheSameWalk) {
    AddClass("Base", "{X}", {{"{A}", Text("이더넷")}, {"{B}", RegistryText{}}, {"{C}", Text("이더넷")}});
    AddClass("Base", "{Y}", {{"{D}", Text("Wi-Fi")}});

    EXPECT_THAT(ReadConnections(registry, "Base"),
                ElementsAre(Connection{"이더넷", "{A}"}, Connection{"이더넷", "{C}"}, Connection{"Wi-Fi", "{D}"}));
}

TEST(IndexOfConnectionTest, SelectionFollowsTheConnectionThroughARereadList) {
    const Connection ethernet{"이더넷", "{4D36E972-0001}"};
    const Connection usb{"이더넷 2", "{4D36E972-0002}"};
    const Connection twin{"이더넷", "{4D36E972-0003}"}; // the same display name, another adapter
    struct Case {
        const char* what;
        std::vector<Connection> now;
        std::optional<std::size_t> index;
    } const cases[] = {
        {"unchanged", {ethernet, usb}, 0},
        {"a connection came before it", {usb, ethernet}, 1},
        {"its twin by name came before it", {twin, ethernet}, 1},
        {"renamed", {usb, {"사무실", ethernet.key}}, 1},
        {"its key under two classes, its name on the second", {{"사무실", ethernet.key}, ethernet}, 1},
        {"its key written in other case", {{ethernet.name, "{4d36e972-0001}"}}, 0},
        {"gone, its twin by name stays", {usb, twin}, std::nullopt},
        {"gone, the list empty", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IndexOfConnection(c.now, ethernet), c.index) << c.what;
    }
}

TEST_F(ConnectionNamesTest, NameThatIsNotTextIsSkippedAndTheWalkGoesOn) {
    AddClass("Base", "{X}", {{"{A}", Text("first")}, {"{B}", RegistryText{RegistryText::Kind::NotText, {}}}});
    AddClass("Base", "{Y}", {{"{C}", Text("after")}});

    EXPECT_THAT(ReadConnectionNames(registry, "Base"), ElementsAre("first", "after"));
}

TEST_F(ConnectionNamesTest, MissingBaseKeyGivesNoNames) {
    AddClass("Elsewhere", "{X}", {{"{A}", Text("not ours")}});

    EXPECT_THAT(ReadConnectionNames(registry, "Base"), IsEmpty());
    EXPECT_THAT(registry.opened, ElementsAre("Base"));
}

TEST_F(ConnectionNamesTest, KeysThatDoNotOpenAreSkipped) {
    AddClass("Base", "{Refused}", {{"{A}", Text("hidden")}});
    AddClass("Base", "{Open}", {{"{B}", Text("refused connection")}, {"{C}", Text("shown")}});
    registry.refused = {R"(Base\{Refused})", R"(Base\{Open}\{B}\Connection)"};

    EXPECT_THAT(ReadConnectionNames(registry, "Base"), ElementsAre("shown"));
    EXPECT_THAT(registry.opened, ElementsAre("Base", R"(Base\{Refused})", R"(Base\{Open})",
                                             R"(Base\{Open}\{B}\Connection)", R"(Base\{Open}\{C}\Connection)"));
}

} // namespace
} // namespace tarnelo
