// Connections members: payments, VIP tickets and the exchange office. Included inside the class body of Connections.
