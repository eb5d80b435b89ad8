// The principal's pushes of what changed, through the real command harness: after each kind of
// write, made on the principal or by a phone, the server fed only the changed records serves byte
// for byte what a second server, fed the whole snapshot at the same moments, serves. A phone's
// change reaches the principal through the host's event, which starts a pull at once.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { enregistrerFiche, supprimerFiches, type BaseKorvex } from '../../application/engine/stockage';
import { ouvrirBaseEssai } from '../../application/engine/stockage/essai-base';
import { NOM_PONT_INTERNE } from '../../application/host/pont';
import { construireSnapshot, PartagePrincipal } from '../../application/sharing/principal';
import { compteCollaborateur, demarrerServeur, lancerHarnais, type Harnais } from '../../pilotage/navigateur/partage';

const STRUCTURE = { nomOrganisme: 'Plomberie du Fleuve', devise: 'FCFA' };
const CLIENTS = 'clients_plomberie';
const CAISSE = 'caisse_plomberie';
const COMPTE = compteCollaborateur({
  id: 'c-awa',
  identifiant: 'awa',
  nomComplet: 'Awa Mbemba',
  role: 'gestionnaire',
  pin: '135790',
});

let base: BaseKorvex;
let entier: Harnais;
let partiel: Harnais;
let urlEntier: string;
let urlPartiel: string;
let jetons: { entier: string; partiel: string };
let principal: PartagePrincipal;
let arreter: () => void;
const fenetre = Object.assign(new EventTarget(), { setInterval: () => 0, clearInterval: () => undefined });
/** What the principal sent through the bridge, command by command. */
const envois: { nom: string; octets: number }[] = [];
let dernierePoussee: Promise<unknown> = Promise.resolve();

const texteEntier = async () => JSON.stringify(await construireSnapshot(base, STRUCTURE));

async function connecter(url: string): Promise<string> {
  const reponse = await fetch(`${url}api/wifi/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ identifiant: 'awa', pin_hash_hex: COMPTE.pin_hash_hex, mot_de_passe_hash_hex: '' }),
  });
  const corps = (await reponse.json()) as { token?: string };
  if (!corps.token) throw new Error(`connexion refusée par ${url}`);
  return corps.token;
}

async function servi(url: string, jeton: string): Promise<string> {
  const reponse = await fetch(`${url}api/wifi/snapshot`, { headers: { Authorization: `Bearer ${jeton}` } });
  expect(reponse.status).toBe(200);
  return reponse.text();
}

async function muterDepuisLeTelephone(corps: object): Promise<void> {
  for (const [url, jeton] of [
    [urlEntier, jetons.entier],
    [urlPartiel, jetons.partiel],
  ]) {
    const reponse = await fetch(`${url}api/wifi/mutate`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${jeton}` },
      body: JSON.stringify(corps),
    });
    expect(reponse.status, await reponse.clone().text()).toBe(200);
  }
}

beforeAll(async () => {
  base = await ouvrirBaseEssai();
  await base.comptes.put(COMPTE);
  for (const [id, nom] of [
    ['k1', 'Client un'],
    ['k2', 'Client deux'],
    ['k3', 'Client trois'],
  ])
    await enregistrerFiche(base, CLIENTS, { id, nom_complet: nom }, 'patron');
  await enregistrerFiche(base, CAISSE, { id: 'e1', libelle: 'Vente' }, 'patron');

  entier = lancerHarnais();
  partiel = lancerHarnais();
  await partiel.commande('suivre_evenements');
  partiel.surEvenement((nom) => fenetre.dispatchEvent(new CustomEvent(nom)));
  // The page's bridge: the principal drives `partiel`; at each of its pushes and pulls the other
  // server gets the whole snapshot, or is pulled, at the same moment.
  (globalThis as Record<string, unknown>)[NOM_PONT_INTERNE] = {
    invoke: async (nom: string, args: Record<string, unknown> = {}) => {
      envois.push({ nom, octets: JSON.stringify(args).length });
      if (nom === 'demarrer_serveur_wifi') {
        urlEntier = await demarrerServeur(entier, String(args.snapshotJson));
        urlPartiel = await demarrerServeur(partiel, String(args.snapshotJson));
        return partiel.commande('etat_serveur_wifi');
      }
      if (nom === 'maj_snapshot_wifi' || nom === 'maj_partielle_snapshot_wifi') {
        const reponse = partiel.commande(nom, args);
        dernierePoussee = reponse;
        await entier.commande('maj_snapshot_wifi', { snapshotJson: await texteEntier() });
        return reponse;
      }
      if (nom === 'tirer_mutations_wifi') await entier.commande(nom);
      return partiel.commande(nom, args);
    },
  };
  principal = new PartagePrincipal({ base, lireStructure: async () => STRUCTURE });
  expect((await principal.basculer('patron')).ok).toBe(true);
  arreter = principal.lancerMinuterie(fenetre as unknown as Window);
  jetons = { entier: await connecter(urlEntier), partiel: await connecter(urlPartiel) };
});

afterAll(async () => {
  arreter?.();
  delete (globalThis as Record<string, unknown>)[NOM_PONT_INTERNE];
  await Promise.all([entier?.fermer(), partiel?.fermer()]);
});

describe('push of what changed', () => {
  const surLePrincipal: [string, () => Promise<unknown>][] = [
    ['a record created', () => enregistrerFiche(base, CLIENTS, { id: 'k4', nom_complet: 'Client quatre' }, 'patron')],
    ['a record changed', () => enregistrerFiche(base, CLIENTS, { id: 'k2', nom_complet: 'Client 2' }, 'patron')],
    ['a record deleted (tombstone)', () => supprimerFiches(base, CLIENTS, ['k1'], 'patron')],
    ['a table emptied', () => base.table(CAISSE).clear()],
  ];
  it.each(surLePrincipal)('%s on the principal: served as a whole push serves it', async (_quoi, ecrire) => {
    const avant = envois.length;
    await ecrire();
    await principal.cycle();
    expect(envois.slice(avant).map((e) => e.nom)).toContain('maj_partielle_snapshot_wifi');
    expect(await servi(urlPartiel, jetons.partiel)).toBe(await servi(urlEntier, jetons.entier));
  });

  const duTelephone: [string, object, (fiches: Record<string, unknown>[]) => boolean][] = [
    [
      'a record created',
      { op_uuid: 'op-1', type: 'upsert', table: CLIENTS, record: { id: 'p1', nom_complet: 'Du téléphone' } },
      (fiches) => fiches.some((f) => f.id === 'p1'),
    ],
    [
      'a record changed',
      {
        op_uuid: 'op-2',
        type: 'upsert',
        table: CLIENTS,
        record: { id: 'k3', nom_complet: 'Client 3' },
        base_version: 1,
      },
      (fiches) => fiches.some((f) => f.nom_complet === 'Client 3'),
    ],
    [
      'a record deleted (tombstone)',
      { op_uuid: 'op-3', type: 'delete', table: CLIENTS, id: 'k2' },
      (fiches) => !fiches.some((f) => f.id === 'k2'),
    ],
  ];
  it.each(duTelephone)(
    '%s by a phone: the event starts the pull, then served as a whole push serves it',
    async (_quoi, mutation, arrive) => {
      const avant = envois.length;
      // Only the host's event can start this pull: the timer never fires here.
      await muterDepuisLeTelephone(mutation);
      await expect.poll(async () => arrive(await base.table(CLIENTS).toArray())).toBe(true);
      await expect.poll(() => envois.slice(avant).some((e) => e.nom.startsWith('maj_'))).toBe(true);
      await dernierePoussee;
      const poussees = envois.slice(avant).filter((e) => e.nom.startsWith('maj_'));
      expect(poussees.map((e) => e.nom)).toEqual(['maj_partielle_snapshot_wifi']);
      expect(await servi(urlPartiel, jetons.partiel)).toBe(await servi(urlEntier, jetons.entier));
    },
  );
});
