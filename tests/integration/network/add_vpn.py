# Gives the simulated NetworkManager (already up, with wlan0 from
# join_wifi.py) an active L2TP VPN over wlan0, as NetworkManager shows one:
# the active connection lists wlan0 as its device, and its IP configurations
# hold the ppp link's own addresses, 10.10.0.5 and fd00:10::5.
import dbus

NM = 'org.freedesktop.NetworkManager'
MOCK = 'org.freedesktop.DBus.Mock'
bus = dbus.SessionBus()
mock = dbus.Interface(bus.get_object(NM, '/org/freedesktop/NetworkManager'), MOCK)
device = '/org/freedesktop/NetworkManager/Devices/mock_wlan0'
settings = dbus.Dictionary({
    'connection': dbus.Dictionary({'id': 'Office', 'type': 'vpn'}, signature='sv'),
    'vpn': dbus.Dictionary({'service-type': 'org.freedesktop.NetworkManager.l2tp'}, signature='sv'),
}, signature='sa{sv}')
connection = dbus.Interface(bus.get_object(NM, '/org/freedesktop/NetworkManager/Settings'),
                            'org.freedesktop.NetworkManager.Settings').AddConnection(settings)
active = mock.AddActiveConnection([device], connection, '/', 'Office', 2)

for family, path, interface, address, prefix in (
        ('Ip4Config', '/org/freedesktop/NetworkManager/IP4Config/90', 'org.freedesktop.NetworkManager.IP4Config',
         '10.10.0.5', 32),
        ('Ip6Config', '/org/freedesktop/NetworkManager/IP6Config/90', 'org.freedesktop.NetworkManager.IP6Config',
         'FD00:10:0:0::5', 64)):
    data = dbus.Array([dbus.Dictionary({'address': address, 'prefix': dbus.UInt32(prefix)}, signature='sv')],
                      signature='a{sv}')
    mock.AddObject(path, interface, {'AddressData': data}, [])
    dbus.Interface(bus.get_object(NM, active), MOCK).AddProperty(
        'org.freedesktop.NetworkManager.Connection.Active', family, dbus.ObjectPath(path))
