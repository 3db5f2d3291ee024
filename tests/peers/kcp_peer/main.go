// A KCP peer for the network client's tests and benchmarks, built on the Go KCP package's public
// interface with the settings the client uses: no-delay, 10 ms interval, fast resend 5, no congestion
// control, MTU 400, windows 64/64, message mode.
//
//	kcp_peer echo               prints its port, echoes every message until standard input closes
//	kcp_peer ping PORT N SIZE   sends N messages of SIZE bytes one at a time to an echo at PORT and
//	                            prints the median and 99th percentile round trip in microseconds
package main

import (
	"bufio"
	"fmt"
	"io"
	"net"
	"os"
	"sort"
	"strconv"
	"time"

	kcp "github.com/xtaci/kcp-go"
)

const conversation = 0x51494c4e

func configure(k *kcp.KCP) {
	k.NoDelay(1, 10, 5, 1)
	k.WndSize(64, 64)
	k.SetMtu(400)
}

// receive feeds waiting datagrams into k; it returns after at most one millisecond.
func receive(conn *net.UDPConn, k *kcp.KCP, peer **net.UDPAddr, buffer []byte) {
	conn.SetReadDeadline(time.Now().Add(time.Millisecond))
	for {
		n, from, err := conn.ReadFromUDP(buffer)
		if err != nil {
			break
		}
		if *peer == nil {
			*peer = from
		}
		if n > 0 {
			k.Input(buffer[:n], true, false)
		}
		conn.SetReadDeadline(time.Now())
	}
}

// pump feeds waiting datagrams into k and runs its clock.
func pump(conn *net.UDPConn, k *kcp.KCP, peer **net.UDPAddr, buffer []byte) {
	receive(conn, k, peer, buffer)
	k.Update()
}

func echo() {
	conn, err := net.ListenUDP("udp4", &net.UDPAddr{IP: net.IPv4(127, 0, 0, 1)})
	if err != nil {
		fmt.Fprintln(os.Stderr, err)
		os.Exit(1)
	}
	fmt.Println(conn.LocalAddr().(*net.UDPAddr).Port)
	closed := make(chan struct{})
	go func() {
		io.Copy(io.Discard, bufio.NewReader(os.Stdin))
		close(closed)
	}()
	var peer *net.UDPAddr
	buffer := make([]byte, 2048)
	var k *kcp.KCP
	message := make([]byte, 1<<20)
	for {
		select {
		case <-closed:
			return
		default:
		}
		if k == nil {
			// The conversation is the first four bytes of the first datagram, as the client sends it.
			conn.SetReadDeadline(time.Now().Add(10 * time.Millisecond))
			n, from, err := conn.ReadFromUDP(buffer)
			if err != nil || n < 4 {
				continue
			}
			peer = from
			conv := uint32(buffer[0]) | uint32(buffer[1])<<8 | uint32(buffer[2])<<16 | uint32(buffer[3])<<24
			k = kcp.NewKCP(conv, func(data []byte, size int) { conn.WriteToUDP(data[:size], peer) })
			configure(k)
			k.Input(buffer[:n], true, false)
		}
		// The answers are queued before the clock runs, so that they leave in the same flush as the
		// acknowledgement of what they answer rather than an interval after it.
		receive(conn, k, &peer, buffer)
		for n := k.Recv(message); n >= 0; n = k.Recv(message) {
			k.Send(message[:n])
		}
		k.Update()
	}
}

func ping(port, count, size int) {
	target := &net.UDPAddr{IP: net.IPv4(127, 0, 0, 1), Port: port}
	conn, err := net.ListenUDP("udp4", &net.UDPAddr{IP: net.IPv4(127, 0, 0, 1)})
	if err != nil {
		fmt.Fprintln(os.Stderr, err)
		os.Exit(1)
	}
	k := kcp.NewKCP(conversation, func(data []byte, size int) { conn.WriteToUDP(data[:size], target) })
	configure(k)
	var from *net.UDPAddr
	buffer := make([]byte, 2048)
	reply := make([]byte, size+1)
	message := make([]byte, size)
	trips := make([]time.Duration, 0, count)
	for i := 0; i < count; i++ {
		message[0] = byte(i)
		start := time.Now()
		k.Send(message)
		k.Update()
		for {
			pump(conn, k, &from, buffer)
			if n := k.Recv(reply); n >= 0 {
				if n != size || reply[0] != byte(i) {
					fmt.Fprintln(os.Stderr, "echo out of order")
					os.Exit(1)
				}
				break
			}
			if time.Since(start) > 10*time.Second {
				fmt.Fprintln(os.Stderr, "echo lost")
				os.Exit(1)
			}
		}
		trips = append(trips, time.Since(start))
	}
	sort.Slice(trips, func(a, b int) bool { return trips[a] < trips[b] })
	fmt.Println(trips[len(trips)/2].Microseconds(), trips[len(trips)*99/100].Microseconds())
}

func main() {
	if len(os.Args) == 2 && os.Args[1] == "echo" {
		echo()
		return
	}
	if len(os.Args) == 5 && os.Args[1] == "ping" {
		port, _ := strconv.Atoi(os.Args[2])
		count, _ := strconv.Atoi(os.Args[3])
		size, _ := strconv.Atoi(os.Args[4])
		ping(port, count, size)
		return
	}
	fmt.Fprintln(os.Stderr, "usage: kcp_peer echo | kcp_peer ping PORT COUNT SIZE")
	os.Exit(2)
}
