// The root component: chooses the device's role once, then runs the shell on the principal
// device's own store, or the secondary shell on the sharing server's data.
import { useEffect, useMemo, useState } from 'react';
import { Coque } from './coque/Coque';
import { CoqueSecondaire } from './coque/CoqueSecondaire';
import { depotLocal } from './coque/depot-local';
import { PRODUIT } from './engine/definitions';
import { fusionnerParametres } from './documents/parametres-organisation';
import { lirePont } from './host/pont';
import { creerClientWifi, type ClientWifi } from './sharing/client-wifi';
import { choisirRole, lireIndicesPage, type RoleAppareil } from './sharing/role-appareil';
import { AppareilSecondaire } from './sharing/secondaire';
import { stockagesDuNavigateur } from './sharing/stockage-navigateur';

export interface ProprietesApplication {
  /** The sharing server's client; the page's own origin by default. */
  readonly client?: ClientWifi;
}

function Principal() {
  const depot = useMemo(() => depotLocal(), []);
  return <Coque depot={depot} />;
}

function Secondaire({ client, role }: { client: ClientWifi; role: Extract<RoleAppareil, { mode: 'secondaire' }> }) {
  const appareil = useMemo(
    () =>
      new AppareilSecondaire({
        client,
        stockages: stockagesDuNavigateur(),
        fusionnerStructure: (s) => ({ ...fusionnerParametres(s) }),
      }),
    [client],
  );
  return <CoqueSecondaire appareil={appareil} client={client} invite={role.invite} structureNom={role.structureNom} />;
}

export function Application({ client: clientDonne }: ProprietesApplication = {}) {
  const client = useMemo(() => clientDonne ?? creerClientWifi({ stockages: stockagesDuNavigateur() }), [clientDonne]);
  const [role, setRole] = useState<RoleAppareil | null>(null);
  useEffect(() => {
    void choisirRole(lireIndicesPage(lirePont() !== undefined), () => client.info()).then(setRole);
  }, [client]);

  if (role === null) return <p className="korvex-chargement">Chargement de {PRODUIT.nom}...</p>;
  return role.mode === 'principal' ? <Principal /> : <Secondaire client={client} role={role} />;
}
