// A principal's edit and a phone's edit of the same record within one push cycle, against the
// real sharing server of the command harness: the server still holds the old version, so it
// accepts the phone's change; the principal must then keep its own edit and offer the phone's
// version as a conflict, never write it over silently. The choice made in the conflicts then
// reaches the server with the next push.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import {
  enregistrerFiche,
  enregistrerFicheSurVersion,
  lireFiche,
  lireJournal,
  type BaseKorvex,
} from '../../application/engine/stockage';
import { ouvrirBaseEssai } from '../../application/engine/stockage/essai-base';
import { NOM_PONT_INTERNE } from '../../application/host/pont';
import { conflitsEnAttente, oublierConflits, retirerConflit } from '../../application/safety/conflits-principal';
import { resoudreConflit } from '../../application/safety/paquet-sync';
import { PartagePrincipal } from '../../application/sharing/principal';
import { compteCollaborateur, demarrerServeur, lancerHarnais, type Harnais } from '../../pilotage/navigateur/partage';

const CLIENTS = 'clients_plomberie';
const APPAREIL = 'Tecno de Awa';
const COMPTE = compteCollaborateur({
  id: 'c-awa',
  identifiant: 'awa',
  nomComplet: 'Awa Mbemba',
  role: 'gestionnaire',
  pin: '135790',
});

let base: BaseKorvex;
let harnais: Harnais;
let url: string;
let jeton: string;
let principal: PartagePrincipal;
let arreter: () => void;
// No timer fires here: only the host's event after the phone's change starts a pull.
const fenetre = Object.assign(new EventTarget(), { setInterval: () => 0, clearInterval: () => undefined });

async function muter(corps: object): Promise<Response> {
  return fetch(`${url}api/wifi/mutate`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${jeton}` },
    body: JSON.stringify(corps),
  });
}

/** The record as the phones are served it. */
async function surLeServeur(id: string): Promise<Record<string, unknown> | undefined> {
  const reponse = await fetch(`${url}api/wifi/snapshot`, { headers: { Authorization: `Bearer ${jeton}` } });
  const corps = (await reponse.json()) as { tables: Record<string, Record<string, unknown>[]> };
  return corps.tables[CLIENTS].find((f) => f.id === id);
}

beforeAll(async () => {
  base = await ouvrirBaseEssai();
  await base.comptes.put(COMPTE);
  harnais = lancerHarnais();
  await harnais.commande('suivre_evenements');
  harnais.surEvenement((nom) => fenetre.dispatchEvent(new CustomEvent(nom)));
  (globalThis as Record<string, unknown>)[NOM_PONT_INTERNE] = {
    invoke: async (nom: string, args: Record<string, unknown> = {}) => {
      if (nom === 'demarrer_serveur_wifi') {
        url = await demarrerServeur(harnais, String(args.snapshotJson));
        return harnais.commande('etat_serveur_wifi');
      }
      return harnais.commande(nom, args);
    },
  };
  principal = new PartagePrincipal({ base, lireStructure: async () => ({ nomOrganisme: 'Plomberie du Fleuve' }) });
  expect((await principal.basculer('patron')).ok).toBe(true);
  arreter = principal.lancerMinuterie(fenetre as unknown as Window);
  const connexion = await fetch(`${url}api/wifi/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({
      identifiant: 'awa',
      pin_hash_hex: COMPTE.pin_hash_hex,
      mot_de_passe_hash_hex: '',
      device_label: APPAREIL,
    }),
  });
  jeton = ((await connexion.json()) as { token: string }).token;
});

afterAll(async () => {
  arreter?.();
  delete (globalThis as Record<string, unknown>)[NOM_PONT_INTERNE];
  await harnais?.fermer();
});

beforeEach(() => oublierConflits());

/**
 * Record `id` at version 1 on both sides; then the principal saves it from its form (1 → 2) and,
 * before any push, the phone sends its own edit made over version 1. Returns once pulled.
 */
async function editionsCroisees(id: string, telephone: object): Promise<void> {
  await enregistrerFiche(base, CLIENTS, { id, nom_complet: 'Avant', telephone: '+242 06 000 00 00' }, 'patron');
  await principal.cycle();
  expect((await surLeServeur(id))?.version_enregistrement).toBe(1);

  const principale = await enregistrerFicheSurVersion(
    base,
    CLIENTS,
    { id, nom_complet: 'Avant', telephone: '+242 05 111 11 11' },
    'patron',
    1,
  );
  expect(principale?.version_enregistrement).toBe(2);
  // The server still holds version 1: it takes the phone's change.
  const reponse = await muter({ op_uuid: `op-${id}`, table: CLIENTS, ...telephone });
  expect(reponse.status, await reponse.clone().text()).toBe(200);
  await expect.poll(() => conflitsEnAttente().length).toBe(1);
}

describe('a principal edit and a phone edit within one push cycle', () => {
  it("keeps the principal's edit and offers the phone's version, naming the device and the user", async () => {
    await editionsCroisees('r1', {
      type: 'upsert',
      record: { id: 'r1', nom_complet: 'Avant', telephone: '+242 06 222 22 22' },
      base_version: 1,
    });
    const gardee = await lireFiche(base, CLIENTS, 'r1');
    expect([gardee?.telephone, gardee?.version_enregistrement]).toEqual(['+242 05 111 11 11', 2]);
    const [conflit] = conflitsEnAttente();
    expect(conflit).toMatchObject({
      table: CLIENTS,
      id: 'r1',
      source: 'wifi',
      local: { telephone: '+242 05 111 11 11', version_enregistrement: 2 },
      distant: { telephone: '+242 06 222 22 22', version_enregistrement: 2 },
      provenance: { utilisateur: 'awa', appareil: APPAREIL },
    });
    // No journal line says the phone's version was written.
    const lignes = (await lireJournal(base)).filter((l) => l.cible === `${CLIENTS}:r1`);
    expect(lignes.map((l) => `${l.utilisateur}:${l.action}`)).toEqual(['patron:CREATION', 'patron:MODIFICATION']);
    // The push after the pull gives the phones the principal's version back.
    await expect.poll(async () => (await surLeServeur('r1'))?.telephone).toBe('+242 05 111 11 11');
  });

  it('keeps a record changed here that a phone deleted, and offers the deletion', async () => {
    await editionsCroisees('r2', { type: 'delete', id: 'r2' });
    expect((await lireFiche(base, CLIENTS, 'r2'))?.telephone).toBe('+242 05 111 11 11');
    expect(conflitsEnAttente()[0]).toMatchObject({ id: 'r2', supprime: 'distant', distant: {} });
    await expect.poll(async () => (await surLeServeur('r2'))?.telephone).toBe('+242 05 111 11 11');
  });

  const choix: ['local' | 'distant', string, string][] = [
    ['local', '+242 05 111 11 11', 'CONFLIT_RESOLU_LOCAL'],
    ['distant', '+242 06 333 33 33', 'CONFLIT_RESOLU_DISTANT'],
  ];
  it.each(choix)(
    'the choice "%s" is written above both versions and reaches the phones',
    async (c, attendu, action) => {
      const id = `r-${c}`;
      await editionsCroisees(id, {
        type: 'upsert',
        record: { id, nom_complet: 'Avant', telephone: '+242 06 333 33 33' },
        base_version: 1,
      });
      const [conflit] = conflitsEnAttente();
      const resultat = await resoudreConflit(base, conflit, c, 'patron');
      expect(resultat.ok).toBe(true);
      retirerConflit(conflit);
      const fiche = await lireFiche(base, CLIENTS, id);
      expect([fiche?.telephone, fiche?.version_enregistrement]).toEqual([attendu, 3]);
      expect((await lireJournal(base)).at(-1)).toMatchObject({ action, cible: `${CLIENTS}:${id}` });
      await principal.cycle();
      expect(await surLeServeur(id)).toMatchObject({ telephone: attendu, version_enregistrement: 3 });
    },
  );
});
