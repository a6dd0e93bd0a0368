#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A throwaway PostgreSQL cluster for the tests of one test program: made with initdb in a
// temporary folder, serving on a Unix socket there only, started on first use and stopped
// (its folder removed) when the program ends. A program run as root runs the cluster as the
// "postgres" user. When the cluster cannot start, Shared throws with the reason.
class TestPostgres {
public:
    static TestPostgres& Shared();
    ~TestPostgres();
    TestPostgres(const TestPostgres&) = delete;
    TestPostgres& operator=(const TestPostgres&) = delete;

    // The address of a new, empty database of its own.
    std::string NewDatabase();

private:
    TestPostgres();
    std::string UrlOf(const std::string& database) const;
    // `argv` run as the cluster's user.
    std::vector<std::string> AsUser(const std::vector<std::string>& argv) const;

    std::filesystem::path folder_;
    std::filesystem::path bin_;
    std::vector<std::string> asUser_;
    int databases_ = 0;
};

// Where a test backend keeps its data: an SQLite file in its folder, or a database of its own
// in the test program's PostgreSQL cluster.
enum class Store { Sqlite, Postgres };
std::string PrintStore(const ::testing::TestParamInfo<Store>& info);
// The store address for LoopbackBackend: empty for SQLite.
std::string StoreAddress(Store store);
