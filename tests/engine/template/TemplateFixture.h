/*
 * Points the asset root at the fixture folder for each test and puts the saved root back
 * afterwards, since the root is shared by the whole process.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/template/Template.h"
#include "tests/engine/template/TplParts.h"

namespace loo::test {

inline std::string FixtureRoot() {
    return std::string(LOO_SOURCE_DIR) + "/tests/engine/template/fixtures";
}

// Every test reads the fixture templates and starts with an empty lifecycle record.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedRoot = Templates::AssetRoot();
        Templates::SetAssetRoot(FixtureRoot());
        g_life.clear();
    }
    void TearDown() override {
        Templates::SetAssetRoot(m_savedRoot);
        // A test's source may capture its local variables, so it must not outlive the test.
        Templates::SetNamedRef("$unit", nullptr);
    }
    template <class T>
    static T* Comp(World& w, const char* path) {
        GameObject* g = w.FindByPath(path);
        return g ? g->GetComponent<T>() : nullptr;
    }

private:
    std::string m_savedRoot;
};

}  // namespace loo::test
