#pragma once
// Base of every record exchanged with the server and of every master-table row.
#include <memory>
#include <string>

// Lists every field of a record for logs.
class OutputAll {
public:
    virtual ~OutputAll() = default;
    virtual std::string ToString() const { return {}; }
};

class ServerData : public OutputAll {
public:
    ~ServerData() override = default;
};
