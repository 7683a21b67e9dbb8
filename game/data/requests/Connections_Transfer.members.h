// Connections members: social link, tasks and account transfer. Included inside the class body of Connections.
