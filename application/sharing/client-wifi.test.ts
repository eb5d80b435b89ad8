import { describe, expect, it } from 'vitest';
import { empreinteSecret } from '../access/empreinte';
import { repondre, type Traitement } from '../client-travailleur';
import { libelleAppareil } from './appareil';
import {
  CLE_JETON_SECONDAIRE,
  construireConnexion,
  creerClientWifi,
  type Recuperateur,
  type ReponseInfo,
} from './client-wifi';
import {
  FICHES_PAR_LOT,
  traiterDemandeSnapshot,
  type DemandeSnapshot,
  type LotSnapshot,
  type MessageSnapshot,
  type ReponseSnapshot,
  type TravailleurSnapshot,
} from './lecture-snapshot';
import { choisirRole, type IndicesPage } from './role-appareil';
import { zoneMemoire } from './stockage-navigateur';

const rapide = (secret: string, sel: string) => empreinteSecret(secret, sel, 1);

function clientRepondant(reponse: () => Response | Promise<Response>) {
  const session = zoneMemoire();
  const vus: Array<{ adresse: string; init?: RequestInit }> = [];
  const client = creerClientWifi({
    recuperer: async (adresse, init) => {
      vus.push({ adresse, init });
      return reponse();
    },
    stockages: { session },
    hacheur: rapide,
  });
  return { client, vus, session };
}

const json = (statut: number, corps: unknown) =>
  new Response(JSON.stringify(corps), { status: statut, headers: { 'Content-Type': 'application/json' } });
const page = (statut: number) => new Response('<html>passerelle</html>', { status: statut });
const coupure = () => Promise.reject(new TypeError('Failed to fetch'));
const mutation = { op_uuid: 'op-1', type: 'upsert' as const, table: 't', record: { id: 'r' }, cree_le: 'x' };

/** A worker in this thread: the worker's own code, messages copied and delivered later, in order. */
function travailleurFactice(recuperer: Recuperateur, recus: MessageSnapshot[], enPanne = false): TravailleurSnapshot {
  const messages: Array<(e: MessageEvent<MessageSnapshot>) => void> = [];
  const erreurs: Array<(e: Event) => void> = [];
  return {
    postMessage(demande) {
      if (enPanne) {
        setTimeout(() => erreurs.forEach((f) => f(new Event('error'))));
        return;
      }
      const traiter: Traitement<DemandeSnapshot, ReponseSnapshot, LotSnapshot> = (d, envoyer) =>
        traiterDemandeSnapshot(recuperer, d, envoyer);
      void repondre(traiter, structuredClone(demande), (message) => {
        recus.push(message);
        const copie = structuredClone(message);
        setTimeout(() => messages.forEach((f) => f({ data: copie } as MessageEvent<MessageSnapshot>)));
      });
    },
    addEventListener(type: 'message' | 'error', ecouteur: (e: never) => void) {
      if (type === 'message') messages.push(ecouteur as (e: MessageEvent<MessageSnapshot>) => void);
      else erreurs.push(ecouteur as (e: Event) => void);
    },
    terminate() {},
  } as TravailleurSnapshot;
}

const fiches = (n: number, prefixe: string) =>
  Array.from({ length: n }, (_, i) => ({ id: `${prefixe}${i}`, nom_complet: `Client ${i}`, montant: i }));

const CAS_SNAPSHOT = [
  {
    cas: '401 with a message',
    reponse: () => json(401, { ok: false, erreur: 'Session révoquée par le Propriétaire.' }),
    attendu: { ok: false, revoque: true, erreur: 'Session révoquée par le Propriétaire.' },
  },
  {
    cas: '403 without a body',
    reponse: () => page(403),
    attendu: { ok: false, revoque: true, erreur: 'Session expirée ou révoquée par le Propriétaire.' },
  },
  {
    cas: 'a page that is not JSON',
    reponse: () => page(502),
    attendu: { ok: false, erreur: 'Réseau Wi-Fi temporairement inaccessible.' },
  },
  {
    cas: 'no network',
    reponse: coupure,
    attendu: { ok: false, erreur: 'Réseau Wi-Fi temporairement inaccessible.' },
  },
  { cas: '304', reponse: () => new Response(null, { status: 304 }), attendu: { ok: true, inchange: true } },
];

describe('reading the snapshot', () => {
  it.each(CAS_SNAPSHOT)('$cas', async ({ reponse, attendu }) => {
    const { client } = clientRepondant(reponse);
    expect(await client.lireSnapshot('jeton', '"4"')).toEqual(attendu);
  });

  it('keeps only tables that are lists of records', async () => {
    const { client, vus } = clientRepondant(() =>
      json(200, {
        ok: true,
        revision: 9,
        structure: {},
        compte: { identifiant: 'awa' },
        tables: { a: [{ id: 1 }, 3], b: 'x' },
      }),
    );
    expect(await client.lireSnapshot('jeton')).toMatchObject({ ok: true, revision: 9, tables: { a: [{ id: 1 }] } });
    expect(vus[0].init?.cache).toBe('no-store');
    expect(new Headers(vus[0].init?.headers).get('Authorization')).toBe('Bearer jeton');
  });

  it.each([
    ...CAS_SNAPSHOT,
    {
      cas: '200 with a table of several slices, an empty table and a line that is no record',
      reponse: () =>
        new Response(
          JSON.stringify({
            ok: true,
            revision: 12,
            structure: { nomOrganisme: 'Plomberie du Fleuve' },
            compte: { identifiant: 'awa', role: 'operateur' },
            tables: { a: [...fiches(FICHES_PAR_LOT * 3 + 7, 'a'), 5], b: [], c: fiches(FICHES_PAR_LOT, 'c'), d: 'x' },
          }),
          { status: 200, headers: { 'Content-Type': 'application/json', ETag: '"00ab"' } },
        ),
      attendu: undefined,
    },
    { cas: '200 refused', reponse: () => json(200, { ok: false, erreur: 'Refus.' }), attendu: undefined },
  ])('through a worker, in slices, the same answer as on the page: $cas', async ({ reponse, attendu }) => {
    const surPlace = clientRepondant(reponse);
    const recus: MessageSnapshot[] = [];
    const parTravailleur = creerClientWifi({
      recuperer: async () => reponse(),
      stockages: {},
      creerTravailleurSnapshot: () => travailleurFactice(async () => reponse(), recus),
    });
    const directe = await surPlace.client.lireSnapshot('jeton', '"4"');
    if (attendu) expect(directe).toEqual(attendu);
    expect(await parTravailleur.lireSnapshot('jeton', '"4"')).toEqual(directe);
    expect(recus.every((m) => m.type === 'fin' || m.partie.fiches.length <= FICHES_PAR_LOT)).toBe(true);
    expect(recus.at(-1)?.type).toBe('fin');
  });

  it('reads on the page when the worker fails, then no longer asks it', async () => {
    const corps = {
      ok: true,
      revision: 3,
      structure: {},
      compte: { identifiant: 'awa' },
      tables: { a: fiches(3, 'a') },
    };
    let creations = 0;
    const { client: surPlace } = clientRepondant(() => json(200, corps));
    const client = creerClientWifi({
      recuperer: async () => json(200, corps),
      stockages: {},
      creerTravailleurSnapshot: () => ((creations += 1), travailleurFactice(async () => json(200, corps), [], true)),
    });
    const attendu = await surPlace.lireSnapshot('jeton');
    expect(await client.lireSnapshot('jeton')).toEqual(attendu);
    expect(await client.lireSnapshot('jeton')).toEqual(attendu);
    expect(creations).toBe(1);
  });
});

describe('sending a Mutation', () => {
  it.each([
    {
      cas: '401',
      reponse: () => page(401),
      attendu: { ok: false, revoque: true, erreur: 'Session révoquée ou expirée.' },
    },
    { cas: '403', reponse: () => page(403), attendu: { ok: false, erreur: 'Action refusée pour votre rôle.' } },
    {
      cas: '409',
      reponse: () =>
        json(409, { ok: false, conflit: true, current: { id: 'r', version_enregistrement: 5 }, revision: 7 }),
      attendu: {
        ok: false,
        conflit: true,
        current: { id: 'r', version_enregistrement: 5 },
        revision: 7,
        erreur: 'Conflit de version.',
      },
    },
    {
      cas: '400 refusal',
      reponse: () => json(400, { ok: false, erreur: 'Type de mutation inconnu.' }),
      attendu: { ok: false, erreur: 'Type de mutation inconnu.' },
    },
    {
      cas: 'a gateway page',
      reponse: () => page(502),
      attendu: { ok: false, horsLigne: true, erreur: 'Hors ligne : opération mise en attente de synchronisation.' },
    },
    {
      cas: 'no network',
      reponse: coupure,
      attendu: { ok: false, horsLigne: true, erreur: 'Hors ligne : opération mise en attente de synchronisation.' },
    },
  ])('$cas', async ({ reponse, attendu }) => {
    const { client, vus } = clientRepondant(reponse);
    expect(await client.envoyerMutation('jeton', mutation)).toEqual(attendu);
    expect(JSON.parse(String(vus[0].init?.body))).toEqual({ ...mutation, force: false });
  });
});

describe('joining and signing in', () => {
  it('asks for the salt of the trimmed, lower-cased, encoded identifiant', async () => {
    const { client, vus } = clientRepondant(() => json(200, { ok: true, sel_hex: 'aa' }));
    await client.sel('  Awa Mbemba&Co ');
    expect(vus[0].adresse).toBe('/api/wifi/salt?identifiant=awa%20mbemba%26co');
  });

  it('builds a first-access login with a new salt and stores the token it receives', async () => {
    const { client, vus, session } = clientRepondant(() => json(200, { ok: true, token: 'abc', compte: {} }));
    const sel = '00112233445566778899aabbccddeeff';
    await client.connexion({
      identifiant: ' AWA ',
      selHex: sel,
      pin: '123456',
      motDePasse: 'initial',
      codeInvite: '047315',
      nouveauPin: '654321',
      nouveauMotDePasse: 'personnel',
      libelleAppareil: 'iPhone / iPad',
    });
    const corps = JSON.parse(String(vus[0].init?.body)) as Record<string, string>;
    expect(corps.nouveau_sel_hex).toMatch(/^[0-9a-f]{32}$/);
    expect(corps).toEqual({
      identifiant: 'awa',
      pin_hash_hex: await rapide('123456', sel),
      mot_de_passe_hash_hex: await rapide('initial', sel),
      code_invite: '047315',
      nouveau_sel_hex: corps.nouveau_sel_hex,
      nouveau_pin_hash_hex: await rapide('654321', corps.nouveau_sel_hex),
      nouveau_mdp_hash_hex: await rapide('personnel', corps.nouveau_sel_hex),
      device_label: 'iPhone / iPad',
    });
    expect(session.getItem(CLE_JETON_SECONDAIRE)).toBe('abc');
  });

  it('sends no new salt for a direct sign-in, and no password hash without a password', async () => {
    const corps = await construireConnexion(
      {
        identifiant: 'awa',
        selHex: 'ab',
        pin: '111111',
        motDePasse: '',
        codeInvite: '',
        nouveauPin: '',
        nouveauMotDePasse: '',
        libelleAppareil: 'x',
      },
      rapide,
    );
    expect(corps).toMatchObject({
      mot_de_passe_hash_hex: '',
      nouveau_sel_hex: '',
      nouveau_pin_hash_hex: '',
      nouveau_mdp_hash_hex: '',
    });
  });
});

describe('device label', () => {
  it.each([
    ['Mozilla/5.0 (Linux; Android 14; SM-A155F) Chrome/126 Mobile', 'Téléphone / Tablette Android'],
    ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) Safari', 'iPhone / iPad'],
    ['Mozilla/5.0 (iPad; CPU OS 16_0 like Mac OS X)', 'iPhone / iPad'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64) Chrome/126', 'Ordinateur Windows'],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_5) Safari/605', 'Ordinateur Mac'],
    ['Mozilla/5.0 (X11; Linux x86_64) Firefox/127', 'Navigateur collaborateur'],
  ])('%s', (agent, libelle) => {
    expect(libelleAppareil(agent)).toBe(libelle);
  });
});

describe('role at start', () => {
  const indices = (modifs: Partial<IndicesPage>): IndicesPage => ({
    invite: '',
    cheminRejoindre: false,
    marqueur: false,
    pont: false,
    ...modifs,
  });
  const info = (reponse: ReponseInfo) => async () => reponse;
  const principalInfo: ReponseInfo = {
    joint: true,
    statut: 200,
    json: true,
    corps: {
      mode_principal: true,
      app_nom: 'KORVEX Siphonix',
      app_version: '1.0.1',
      structure_nom: 'Plomberie du Fleuve',
    },
  };
  it.each([
    { cas: 'host window, normal path', indices: indices({ pont: true }), reponse: principalInfo, mode: 'principal' },
    { cas: 'no marker, no invitation', indices: indices({}), reponse: principalInfo, mode: 'principal' },
    {
      cas: 'invitation link, server unreachable',
      indices: indices({ cheminRejoindre: true, invite: '047315' }),
      reponse: { joint: false },
      mode: 'secondaire',
    },
    {
      cas: 'marker only, server unreachable',
      indices: indices({ marqueur: true }),
      reponse: { joint: false },
      mode: 'principal',
    },
    { cas: 'marker, server answers', indices: indices({ marqueur: true }), reponse: principalInfo, mode: 'secondaire' },
    {
      cas: 'invitation, answer not JSON',
      indices: indices({ invite: '047315' }),
      reponse: { joint: true, statut: 200, json: false, corps: null },
      mode: 'principal',
    },
    {
      cas: 'invitation, status 500',
      indices: indices({ invite: '047315' }),
      reponse: { joint: true, statut: 500, json: true, corps: {} },
      mode: 'secondaire',
    },
    {
      cas: 'marker, JSON without the principal flag',
      indices: indices({ marqueur: true }),
      reponse: { joint: true, statut: 200, json: true, corps: {} },
      mode: 'principal',
    },
  ] as const)('$cas → $mode', async ({ indices: i, reponse, mode }) => {
    expect((await choisirRole(i, info(reponse))).mode).toBe(mode);
  });

  it('remembers the invitation and the server names on a phone', async () => {
    expect(
      await choisirRole(indices({ cheminRejoindre: true, invite: '047315', marqueur: true }), info(principalInfo)),
    ).toEqual({
      mode: 'secondaire',
      invite: '047315',
      appNom: 'KORVEX Siphonix',
      appVersion: '1.0.1',
      structureNom: 'Plomberie du Fleuve',
    });
  });
});
