// Connections members: events, friends, hard mode, collections and master data. Included inside the class body of Connections.
