import { beforeEach, describe, expect, it } from 'vitest';
import { CLE_JETON_SECONDAIRE, creerClientWifi } from './client-wifi';
import { CLE_CONFLITS_WIFI } from './conflits-wifi';
import type { MutationNumerotee } from '../mutation';
import { CLE_FILE_HORS_LIGNE } from './file-hors-ligne';
import { AppareilSecondaire, CLE_REFUS_WIFI } from './secondaire';
import { COMPTE_FACTICE, creerServeurFactice, JETON_FACTICE, reponseJson, type ServeurFactice } from './essai-serveur';
import { zoneMemoire } from './stockage-navigateur';

const TABLE = 'interventions_plomberie';
const fiche = (id: string, version: number, extra: Record<string, unknown> = {}) => ({
  id,
  op_uuid: `op-${id}-${version}`,
  version_enregistrement: version,
  client: `Client ${id}`,
  ...extra,
});

let serveur: ServeurFactice;
let local: ReturnType<typeof zoneMemoire>;
let session: ReturnType<typeof zoneMemoire>;
let horloge: number;

function appareil(): AppareilSecondaire {
  const client = creerClientWifi({ recuperer: serveur.recuperer, stockages: { local, session } });
  return new AppareilSecondaire({ client, stockages: { local, session }, maintenant: () => horloge });
}

async function connecte(): Promise<AppareilSecondaire> {
  const a = appareil();
  await a.connecte({ token: JETON_FACTICE, compte: { ...COMPTE_FACTICE, role: 'gestionnaire' } });
  return a;
}

function fileStockee(): MutationNumerotee[] {
  return JSON.parse(local.getItem(CLE_FILE_HORS_LIGNE) ?? '[]') as MutationNumerotee[];
}

function upsert(id: string, version = 1) {
  return { type: 'upsert' as const, table: TABLE, record: fiche(id, version) };
}

beforeEach(() => {
  serveur = creerServeurFactice({ [TABLE]: [fiche('a', 1), fiche('b', 3)] });
  local = zoneMemoire();
  session = zoneMemoire();
  horloge = Date.parse('2025-03-14T09:30:00.000Z');
});

describe('offline queue', () => {
  it('queues a change made offline, shows it at once and sends it when the network is back', async () => {
    const a = await connecte();
    serveur.reseauCoupe = true;
    const reponse = await a.envoyer(upsert('c'));
    expect(reponse).toMatchObject({ ok: true, horsLigne: true });
    expect(a.lire().enLigne).toBe(false);
    expect(a.lire().tables[TABLE].map((f) => f.id)).toEqual(['c', 'a', 'b']);
    expect(fileStockee().map((m) => (m.type === 'upsert' ? m.record.id : m.id))).toEqual(['c']);
    expect(fileStockee()[0]).not.toHaveProperty('force');

    serveur.reseauCoupe = false;
    await a.synchroniser();
    expect(fileStockee()).toEqual([]);
    expect(a.lire().enLigne).toBe(true);
    expect(serveur.appels.slice(-2).map((x) => x.chemin)).toEqual(['/api/wifi/mutate', '/api/wifi/snapshot']);
    expect(a.lire().tables[TABLE].map((f) => f.id)).toEqual(['a', 'b', 'c']);
  });

  it('queues one operation once, however often it is made offline', async () => {
    const a = await connecte();
    serveur.reseauCoupe = true;
    await a.envoyer(upsert('c'));
    await a.envoyer({ ...upsert('c'), record: { ...fiche('c', 1), client: 'corrigé' } });
    expect(fileStockee()).toHaveLength(1);
    expect(fileStockee()[0]).toMatchObject({ record: { client: 'corrigé' } });
  });

  it.each([
    { cas: 'the first send fails', reussies: 0, restantes: ['x1', 'x2', 'x3'] },
    { cas: 'the third send fails', reussies: 2, restantes: ['x3'] },
  ])('keeps what was not sent when $cas', async ({ reussies, restantes }) => {
    const a = await connecte();
    serveur.reseauCoupe = true;
    for (const id of ['x1', 'x2', 'x3']) await a.envoyer(upsert(id));
    serveur.reseauCoupe = false;
    const normal = serveur.recuperer;
    let envois = 0;
    serveur.recuperer = async (adresse, init) => {
      if (String(adresse).endsWith('/mutate') && (envois += 1) > reussies) throw new TypeError('Failed to fetch');
      return normal(adresse, init);
    };
    const client = creerClientWifi({ recuperer: (u, i) => serveur.recuperer(u, i), stockages: { local, session } });
    const b = new AppareilSecondaire({ client, stockages: { local, session }, maintenant: () => horloge });
    await b.connecte({ token: JETON_FACTICE, compte: COMPTE_FACTICE });
    await b.synchroniser();
    expect(fileStockee().map((m) => (m.type === 'upsert' ? m.record.id : m.id))).toEqual(restantes);
    expect(b.lire().enLigne).toBe(false);
  });

  it('drops a refused entry but records which one and why; collects a conflict', async () => {
    const a = await connecte();
    serveur.reseauCoupe = true;
    await a.envoyer(upsert('r1'));
    await a.envoyer({ ...upsert('b', 4), base_version: 1 });
    await a.envoyer(upsert('r3'));
    serveur.reseauCoupe = false;
    serveur.reponsesMutation.push(() =>
      reponseJson(400, { ok: false, erreur: "Identifiant d'enregistrement manquant." }),
    );
    await a.synchroniser();
    expect(fileStockee()).toEqual([]);
    expect(a.lire().refus).toEqual([
      expect.objectContaining({
        type: 'upsert',
        table: TABLE,
        id: 'r1',
        erreur: "Identifiant d'enregistrement manquant.",
      }),
    ]);
    expect(JSON.parse(local.getItem(CLE_REFUS_WIFI) ?? '[]')).toHaveLength(1);
    expect(a.lire().conflits).toEqual([
      { id: 'b', table: TABLE, local: fiche('b', 4), distant: fiche('b', 3), source: 'wifi' },
    ]);
    expect(a.lire().tables[TABLE].map((f) => f.id)).toEqual(['a', 'b', 'r3']);
  });

  it('keeps the queue when the session is refused during a flush', async () => {
    const a = await connecte();
    serveur.reseauCoupe = true;
    await a.envoyer(upsert('q1'));
    serveur.reseauCoupe = false;
    serveur.compteActif = false;
    await a.synchroniser();
    expect(a.lire()).toMatchObject({
      token: '',
      compte: null,
      messageRejoindre: 'Ce compte a été révoqué par le Propriétaire.',
    });
    expect(fileStockee()).toHaveLength(1);
    expect(session.getItem(CLE_JETON_SECONDAIRE)).toBeNull();
  });
});

describe('polling', () => {
  it('never runs a flush and a refresh at the same time', async () => {
    const a = await connecte();
    serveur.reseauCoupe = true;
    await a.envoyer(upsert('p1'));
    serveur.reseauCoupe = false;
    let ouvrir!: () => void;
    serveur.porte = new Promise((r) => (ouvrir = r));
    serveur.maxEnVol = 0;
    const travaux = [a.synchroniser(), a.synchroniser(), a.rafraichir(), a.synchroniser()];
    ouvrir();
    await Promise.all(travaux);
    expect(serveur.maxEnVol).toBe(1);
    const chemins = serveur.appels.slice(-3).map((x) => x.chemin);
    // The flush, its own refresh, then the one refresh asked while it ran.
    expect(chemins).toEqual(['/api/wifi/mutate', '/api/wifi/snapshot', '/api/wifi/snapshot']);
  });

  it('sends back the validator the server gave, keeps its tables on 304, and works with a server without one', async () => {
    const a = await connecte();
    await a.synchroniser();
    // A server without validators: no question is ever asked, the tables always come.
    expect(serveur.appels.at(-1)?.entetes['if-none-match']).toBeUndefined();
    serveur.connaitRevision = true;
    await a.synchroniser();
    expect(serveur.appels.at(-1)?.entetes['if-none-match']).toBeUndefined();
    const avant = a.lire().tables;
    await a.synchroniser();
    expect(serveur.appels.at(-1)?.entetes['if-none-match']).toBe('"v1"');
    expect(a.lire().tables).toBe(avant);
    expect(a.lire().enLigne).toBe(true);
    serveur.tables[TABLE].push(fiche('n', 1));
    serveur.revision += 1;
    await a.synchroniser();
    expect(a.lire().tables[TABLE].map((f) => f.id)).toEqual(['a', 'b', 'n']);
  });

  it('takes a role changed on the principal and goes back to the join screen once revoked', async () => {
    const a = await connecte();
    serveur.role = 'lecteur';
    await a.synchroniser();
    expect(a.lire().compte?.role).toBe('lecteur');
    serveur.compteActif = false;
    await a.synchroniser();
    expect(a.lire()).toMatchObject({ token: '', compte: null, tables: {} });
    expect(a.lire().messageRejoindre).toBe('Ce compte a été révoqué par le Propriétaire.');
  });
});

describe('direct changes', () => {
  it.each([
    {
      cas: 'refused for the role',
      role: 'lecteur',
      attendu: { ok: false, message: 'Rôle Lecteur : accès strictement en lecture seule.' },
    },
    { cas: 'accepted', role: 'gestionnaire', attendu: { ok: true } },
  ])('answers a change $cas', async ({ role, attendu }) => {
    const a = await connecte();
    serveur.role = role;
    expect(await a.envoyer(upsert('d1'))).toMatchObject(attendu);
  });

  it('answers without a session and sends a delete with its id', async () => {
    expect(await appareil().envoyer(upsert('z'))).toEqual({ ok: false, message: 'Session Wi-Fi non active.' });
    const a = await connecte();
    expect(await a.envoyer({ type: 'delete', table: TABLE, id: 'a' })).toMatchObject({ ok: true });
    const corps = serveur.appels.find((x) => x.chemin === '/api/wifi/mutate')?.corps;
    expect(corps).toMatchObject({ type: 'delete', table: TABLE, id: 'a', force: false });
    expect(corps?.op_uuid).toMatch(/^[0-9a-f-]{36}$/);
  });
});

describe('conflicts of a secondary device', () => {
  async function avecConflit() {
    const a = await connecte();
    const reponse = await a.envoyer({ ...upsert('b', 4), base_version: 1 });
    expect(reponse).toEqual({
      ok: false,
      conflit: true,
      message: 'Conflit de version détecté (HTTP 409) : choisissez la version à conserver.',
    });
    return a;
  }

  it('keeps a pending conflict in the browser until it is decided', async () => {
    await avecConflit();
    expect(JSON.parse(local.getItem(CLE_CONFLITS_WIFI) ?? '[]')).toHaveLength(1);
    const rechargee = appareil();
    expect(rechargee.lire().conflits).toEqual([
      { id: 'b', table: TABLE, local: fiche('b', 4), distant: fiche('b', 3), source: 'wifi' },
    ]);
  });

  it('keeping the local version sends it forced on the distant version and forgets queued upserts', async () => {
    const a = await avecConflit();
    serveur.reseauCoupe = true;
    await a.envoyer(upsert('b', 5));
    const conflit = a.lire().conflits[0];
    expect(await a.deciderConflit(conflit, 'local')).toEqual({
      ok: false,
      message: "Hors ligne : votre version n'a pas pu être envoyée. Le conflit reste en attente de votre choix.",
    });
    expect(a.lire().conflits).toHaveLength(1);
    serveur.reseauCoupe = false;
    expect(await a.deciderConflit(conflit, 'local')).toEqual({ ok: true, valeur: undefined });
    const envoi = serveur.appels.filter((x) => x.chemin === '/api/wifi/mutate').at(-1)?.corps;
    expect(envoi).toMatchObject({ type: 'upsert', force: true, base_version: 3, record: fiche('b', 4) });
    expect(a.lire().conflits).toEqual([]);
    expect(local.getItem(CLE_CONFLITS_WIFI)).toBe('[]');
    expect(fileStockee()).toEqual([]);
    expect(serveur.tables[TABLE].find((f) => f.id === 'b')?.version_enregistrement).toBe(4);
  });

  it('keeping the distant version sends nothing', async () => {
    const a = await avecConflit();
    const envois = serveur.appels.length;
    expect((await a.deciderConflit(a.lire().conflits[0], 'distant')).ok).toBe(true);
    expect(serveur.appels.slice(envois).map((x) => x.chemin)).toEqual(['/api/wifi/snapshot']);
    expect(a.lire().conflits).toEqual([]);
  });
});

describe('session life', () => {
  it('opens again from the token kept by the tab, or shows why it cannot', async () => {
    session.setItem(CLE_JETON_SECONDAIRE, JETON_FACTICE);
    const a = appareil();
    await a.demarrer();
    expect(a.lire()).toMatchObject({ token: JETON_FACTICE, compte: { identifiant: 'awa' } });
    expect(a.lire().tables[TABLE]).toHaveLength(2);

    serveur.compteActif = false;
    const b = appareil();
    await b.demarrer();
    expect(b.lire()).toMatchObject({ token: '', messageRejoindre: 'Ce compte a été révoqué par le Propriétaire.' });
    expect(session.getItem(CLE_JETON_SECONDAIRE)).toBeNull();
  });

  it.each([
    {
      cas: 'five minutes without activity',
      cachee: false,
      message: "Session Wi-Fi expirée après 5 minutes d'inactivité.",
    },
    { cas: 'five minutes hidden', cachee: true, message: "Session Wi-Fi fermée après 5 minutes d'inactivité." },
  ])('closes the session after $cas and tells the server', async ({ cachee, message }) => {
    const a = await connecte();
    if (cachee) a.pageCachee();
    horloge += 299_999;
    await (cachee ? a.pageVisible() : a.verifierInactivite());
    expect(a.lire().token).toBe(JETON_FACTICE);
    if (cachee) a.pageCachee();
    else a.noterActivite();
    horloge += 300_000;
    await (cachee ? a.pageVisible() : a.verifierInactivite());
    expect(a.lire()).toMatchObject({ token: '', compte: null, messageRejoindre: message });
    expect(serveur.appels.at(-1)).toMatchObject({
      chemin: '/api/wifi/logout',
      entetes: { authorization: `Bearer ${JETON_FACTICE}` },
    });
  });
});
