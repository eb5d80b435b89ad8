// The bridge between the principal's page and the host, per phone change, at 10 000 records:
// the principal's own code (PartagePrincipal on IndexedDB) drives the real command harness, a
// phone's change is posted to the harness's server, and the bytes that cross the bridge until the
// principal has stored the change and pushed again are counted, with the host's time for each push.
// "Avant": the 2-second cycle alone and the whole snapshot on every push (the host's event unheard,
// the partial push refused); "après": the event starts the pull and only what changed is pushed.
// Usage: bench/deux-appareils runs it after the window; alone:
//   npx vitest run --config bench/navigateur/vitest.config.ts bench/navigateur/pont.mesure.ts
import 'fake-indexeddb/auto';
import { loadavg } from 'node:os';
import { afterAll, expect, it } from 'vitest';
import { ouvrirBaseEssai } from '../../application/engine/stockage/essai-base';
import { NOM_PONT_INTERNE } from '../../application/host/pont';
import { PartagePrincipal, type CommandesPartage } from '../../application/sharing/principal';
import { compteCollaborateur, lancerHarnais, type Harnais } from '../../pilotage/navigateur/partage';
import { snapshotPartage } from '../snapshot-partage.mjs';

const CHANGEMENTS = Number(process.env.KORVEX_CHANGEMENTS ?? 15);
const TABLE = 'clients_plomberie';
const STRUCTURE = { nomOrganisme: 'Plomberie du Fleuve', devise: 'FCFA' };
const COMPTE = compteCollaborateur({
  id: 'c-banc',
  identifiant: 'banc',
  nomComplet: 'Banc du pont',
  role: 'gestionnaire',
  pin: '135790',
});

const charge = () =>
  loadavg()
    .map((x) => x.toFixed(2))
    .join(' ');
const mediane = (valeurs: number[]) => {
  const triees = [...valeurs].sort((a, b) => a - b);
  const milieu = Math.floor(triees.length / 2);
  return triees.length % 2 ? triees[milieu] : (triees[milieu - 1] + triees[milieu]) / 2;
};
const ko = (octets: number) => `${(octets / 1000).toFixed(1)} Ko`;

interface Appel {
  nom: string;
  octets: number;
  ms: number;
}

const harnais: Harnais[] = [];
afterAll(async () => {
  delete (globalThis as Record<string, unknown>)[NOM_PONT_INTERNE];
  await Promise.all(harnais.map((h) => h.fermer()));
});

async function mesurer(mode: 'avant' | 'après') {
  const base = await ouvrirBaseEssai();
  await base.comptes.put(COMPTE);
  for (const [table, fiches] of Object.entries(snapshotPartage({ parTable: 2000 }).tables))
    await base.table(table).bulkPut(fiches);
  const hote = lancerHarnais();
  harnais.push(hote);
  const appels: Appel[] = [];
  // The page's bridge: each call's text as the page sends it and the answer's text, and the
  // host's time to answer it (through the harness's pipes: an upper bound).
  (globalThis as Record<string, unknown>)[NOM_PONT_INTERNE] = {
    invoke: async (nom: string, args: Record<string, unknown> = {}) => {
      const t0 = performance.now();
      const reponse = await hote.commande(nom, args);
      const ms = performance.now() - t0;
      appels.push({
        nom,
        octets: JSON.stringify({ nom, arguments: args }).length + JSON.stringify(reponse).length,
        ms,
      });
      return reponse;
    },
  };
  const fenetre = Object.assign(new EventTarget(), {
    setInterval: globalThis.setInterval.bind(globalThis),
    clearInterval: globalThis.clearInterval.bind(globalThis),
  });
  const commandes: Partial<CommandesPartage> =
    mode === 'avant'
      ? {
          pousserPartiel: () => Promise.reject(new Error('poussée entière seulement')),
        }
      : {};
  if (mode === 'après') {
    await hote.commande('suivre_evenements');
    hote.surEvenement((nom) => fenetre.dispatchEvent(new CustomEvent(nom)));
  }
  const principal = new PartagePrincipal({ base, lireStructure: async () => STRUCTURE, commandes });
  const bascule = await principal.basculer('patron');
  if (!bascule.ok) throw new Error(bascule.message);
  const url = principal.statut().url_base.replace(/\/\/[^:/]+/, '//127.0.0.1');
  const arreter = principal.lancerMinuterie(fenetre as unknown as Window);
  const connexion = await fetch(`${url}/api/wifi/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ identifiant: 'banc', pin_hash_hex: COMPTE.pin_hash_hex, mot_de_passe_hash_hex: '' }),
  });
  const { token } = (await connexion.json()) as { token: string };

  const delais: number[] = [];
  const octets: number[] = [];
  const poussees: number[] = [];
  for (let i = 0; i < CHANGEMENTS; i++) {
    // Starts between two ticks at random, as a phone's change does.
    await new Promise((r) => setTimeout(r, (i * 733) % 2000));
    const avant = appels.length;
    const id = `banc-${mode}-${i}`;
    const t0 = performance.now();
    const envoi = await fetch(`${url}/api/wifi/mutate`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
      body: JSON.stringify({ op_uuid: id, type: 'upsert', table: TABLE, record: { id, nom_complet: `Client ${i}` } }),
    });
    expect(envoi.status).toBe(200);
    await expect
      .poll(async () => (await base.table(TABLE).get(id)) !== undefined, { timeout: 30_000, interval: 5 })
      .toBe(true);
    delais.push(performance.now() - t0);
    // The push that follows the pull, in the same cycle.
    await expect
      .poll(() => appels.slice(avant).some((a) => a.nom.startsWith('maj_')), { timeout: 30_000, interval: 5 })
      .toBe(true);
    const depuis = appels.slice(avant).filter((a) => a.nom !== 'etat_serveur_wifi');
    octets.push(depuis.reduce((somme, a) => somme + a.octets, 0));
    poussees.push(...depuis.filter((a) => a.nom.startsWith('maj_')).map((a) => a.ms));
  }
  arreter();
  await principal.basculer('patron');
  const bornes = (v: number[]) => `${Math.min(...v).toFixed(0)} à ${Math.max(...v).toFixed(0)}`;
  console.log(
    `${mode} : changement du téléphone → magasin du principal, médiane ${mediane(delais).toFixed(0)} ms ` +
      `(${bornes(delais)} ms) ; pont par changement, médiane ${ko(mediane(octets))} ; ` +
      `poussée vue de la page (commande de l'hôte), médiane ${mediane(poussees).toFixed(1)} ms ` +
      `(${bornes(poussees)} ms) ; ${CHANGEMENTS} changements, 10 000 fiches ; charge ${charge()}`,
  );
}

it('mesure le pont par changement, avant et après', async () => {
  await mesurer('avant');
  await mesurer('après');
});
