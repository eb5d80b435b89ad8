// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { NOM_PONT_INTERNE } from './pont';
import {
  arreterServeurWifi,
  demarrerServeurWifi,
  etatServeurWifi,
  majPartielleSnapshotWifi,
  majSnapshotWifi,
  revoquerSessionWifi,
  statutServeurParDefaut,
  tirerMutationsWifi,
} from './serveur-wifi';

const portee = globalThis as Record<string, unknown>;
const defaut = { actif: false, ip: '127.0.0.1', port: 47820, url_base: '', sessions: [], revision: 0 };

function installerPont(invoke: (commande: string, args?: Record<string, unknown>) => Promise<unknown>) {
  const espion = vi.fn(invoke);
  portee[NOM_PONT_INTERNE] = { invoke: espion };
  return espion;
}

afterEach(() => {
  delete portee[NOM_PONT_INTERNE];
});

describe('sans hôte', () => {
  it.each([
    ['démarrer', () => demarrerServeurWifi('{}'), { ...defaut, url_base: window.location.origin }],
    ['arrêter', () => arreterServeurWifi(), { ok: true }],
    ['état', () => etatServeurWifi(), defaut],
    ['snapshot', () => majSnapshotWifi('{}'), { ok: false, revision: 0 }],
    ['snapshot partiel', () => majPartielleSnapshotWifi('{}'), { ok: false, revision: 0 }],
    ['tirage', () => tirerMutationsWifi(), { mutations: [], sessions: [], revision: 0 }],
    ['révocation', () => revoquerSessionWifi('ab'), { ok: true }],
  ])('%s répond sans lever', async (_nom, appel, attendu) => {
    expect(await appel()).toEqual(attendu);
  });

  it("l'origine de la page est une vraie adresse", async () => {
    expect((await demarrerServeurWifi('{}')).url_base).toMatch(/^https?:\/\/./);
  });

  it('le statut par défaut est neuf à chaque fois', () => {
    statutServeurParDefaut().sessions.push({} as never);
    expect(statutServeurParDefaut()).toEqual(defaut);
  });
});

describe("avec l'hôte", () => {
  const statut = {
    actif: true,
    ip: '192.168.1.20',
    port: 47821,
    url_base: 'http://192.168.1.20:47821',
    sessions: [],
    revision: 3,
  };

  it('passe les arguments attendus et lit les textes JSON', async () => {
    const reponses: Record<string, unknown> = {
      demarrer_serveur_wifi: JSON.stringify(statut),
      arreter_serveur_wifi: null,
      etat_serveur_wifi: JSON.stringify(statut),
      maj_snapshot_wifi: '{"ok":true,"revision":4}',
      maj_partielle_snapshot_wifi: '{"ok":true,"revision":5}',
      tirer_mutations_wifi: '{"mutations":[],"sessions":[],"revision":4,"comptes_maj":null,"invitations_maj":null}',
      revoquer_session_wifi: null,
    };
    const invoke = installerPont(async (commande) => reponses[commande]);
    expect(await demarrerServeurWifi('{"tables":{}}')).toEqual(statut);
    expect(await demarrerServeurWifi('{}', 8080)).toEqual(statut);
    expect(await arreterServeurWifi()).toEqual({ ok: true });
    expect(await etatServeurWifi()).toEqual(statut);
    expect(await majSnapshotWifi('{"x":1}')).toEqual({ ok: true, revision: 4 });
    expect(await majPartielleSnapshotWifi('{"modifications":{}}')).toEqual({ ok: true, revision: 5 });
    expect(await tirerMutationsWifi()).toEqual({
      mutations: [],
      sessions: [],
      revision: 4,
      comptes_maj: null,
      invitations_maj: null,
    });
    expect(await revoquerSessionWifi('f'.repeat(64))).toEqual({ ok: true });
    expect(invoke.mock.calls).toEqual([
      ['demarrer_serveur_wifi', { port: 47820, snapshotJson: '{"tables":{}}' }],
      ['demarrer_serveur_wifi', { port: 8080, snapshotJson: '{}' }],
      ['arreter_serveur_wifi', {}],
      ['etat_serveur_wifi', {}],
      ['maj_snapshot_wifi', { snapshotJson: '{"x":1}' }],
      ['maj_partielle_snapshot_wifi', { modificationsJson: '{"modifications":{}}' }],
      ['tirer_mutations_wifi', {}],
      ['revoquer_session_wifi', { token: 'f'.repeat(64) }],
    ]);
  });

  it.each([
    ['démarrer', () => demarrerServeurWifi('{}')],
    ['arrêter', () => arreterServeurWifi()],
    ['snapshot', () => majSnapshotWifi('{}')],
    ['snapshot partiel', () => majPartielleSnapshotWifi('{}')],
    ['tirage', () => tirerMutationsWifi()],
    ['révocation', () => revoquerSessionWifi('ab')],
  ])("%s laisse passer le refus de l'hôte", async (_nom, appel) => {
    installerPont(() => Promise.reject(new Error("Impossible d'ouvrir le port Wi-Fi local : Address in use")));
    await expect(appel()).rejects.toThrow("Impossible d'ouvrir le port Wi-Fi local : Address in use");
  });

  it.each([
    ['démarrer', () => demarrerServeurWifi('{}')],
    ['snapshot', () => majSnapshotWifi('{}')],
    ['snapshot partiel', () => majPartielleSnapshotWifi('{}')],
    ['tirage', () => tirerMutationsWifi()],
  ])('%s lève sur une réponse qui n’est pas du JSON', async (_nom, appel) => {
    installerPont(async () => 'pas du json');
    await expect(appel()).rejects.toThrow(SyntaxError);
  });

  it.each([
    { cas: 'un refus', invoke: () => Promise.reject(new Error('panne')) },
    { cas: 'un texte illisible', invoke: async () => '{tronqué' },
    { cas: 'une valeur qui n’est pas un texte', invoke: async () => 42 },
  ])("l'état retombe sur le statut par défaut après $cas", async ({ invoke }) => {
    installerPont(invoke);
    expect(await etatServeurWifi()).toEqual(defaut);
  });
});
