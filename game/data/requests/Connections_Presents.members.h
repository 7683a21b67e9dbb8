// Connections members: the present box. Included inside the class body of Connections.
