#pragma once
// Base of every record exchanged with the server and of every master-table row.
#include <string>

// A record that prints itself for the log by listing every field:
//   ---------MasterStage : -----------
//       stage_id =  12
//       ...
//       ===========================
// The field list is the record's Fields(); records are known by their first binding,
// their first store in the data store, or their registration line.
class OutputAll {
public:
    virtual ~OutputAll() = default;
    virtual std::string ToString() const;
};

class ServerData : public OutputAll {
public:
    ~ServerData() override = default;
};
