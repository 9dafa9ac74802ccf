// The face contract's fixture: one face's driver around a scripted service, for each face's test program to
// instantiate with its own driver.
#pragma once

#include "flow/password_query.h"
#include "tests/face/contract/face_driver.h"
#include "tests/util/scripted_query.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// One face: its name and how its test program makes a driver whose windows query through the given query.
struct TFaceUnderTest {
    const char* Name;
    std::function<std::unique_ptr<TFaceDriver>(TServiceQuery)> Make;
};

// Prints the face by its name in test reports.
void PrintTo(const TFaceUnderTest& face, std::ostream* out);

// Names each instantiation after its face.
std::string FaceName(const ::testing::TestParamInfo<TFaceUnderTest>& face);

// Every case of the contract runs with a fresh driver of the face; a face's test program instantiates the suite
// once: INSTANTIATE_TEST_SUITE_P(Face, FaceContractTest, ::testing::Values(TFaceUnderTest{...}), FaceName).
class FaceContractTest : public ::testing::TestWithParam<TFaceUnderTest> {
protected:
    FaceContractTest();
    ~FaceContractTest() override;

    // Makes a fresh driver of the face, for a case that needs the program's start once more.
    void Restart();

    TScriptedQuery query_;
    std::unique_ptr<TFaceDriver> driver_;
};
