#pragma once
// One island object; it stands while arrange_task_id <= the latest task < remove_task_id.
#include "game/data/store/ServerData.h"

#include <string>

class MasterMapobject : public ServerData {
public:
    int id = 0;
    std::string name;
    int area = 0;
    double x_cord = 0;
    double y_cord = 0;
    std::string file_name;  // template name among the map resources
    int arrange_task_id = 0;
    int remove_task_id = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("area", area);
        v("x_cord", x_cord);
        v("y_cord", y_cord);
        v("file_name", file_name);
        v("arrange_task_id", arrange_task_id);
        v("remove_task_id", remove_task_id);
    }
};
