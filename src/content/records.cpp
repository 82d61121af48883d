namespace kavren {}
