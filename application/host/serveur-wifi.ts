// The sharing server driven from the principal device through the host's commands, with the
// answers a page without the host falls back to.
import type { MutationNumerotee } from '../mutation';
import { PORT_PARTAGE } from '../produit';
import { MESSAGES_HOTE } from './messages';
import { lirePont } from './pont';

export const PORT_WIFI_PAR_DEFAUT = PORT_PARTAGE;

/** Raised on the page's window by the host when a device's change reached its server. */
export const EVENEMENT_MUTATION_WIFI = 'korvex-mutation-wifi';

export interface SessionWifi {
  token: string;
  compte_id: string;
  identifiant: string;
  nom_complet: string;
  role: string;
  device_label: string;
  cree_le_ms: number;
  derniere_activite_ms: number;
  expire_le_ms: number;
  revoquee: boolean;
}

export interface StatutServeurWifi {
  actif: boolean;
  ip: string;
  port: number;
  url_base: string;
  sessions: SessionWifi[];
  revision: number;
}

/**
 * A change as the principal pulls it: with the version of the server's copy it was made over
 * (absent when the server held no such record) and the device that sent it.
 */
export type MutationTiree = MutationNumerotee & { base_version?: number; device_label?: string };

export interface ResultatTirageWifi {
  mutations: MutationTiree[];
  sessions: SessionWifi[];
  revision: number;
  comptes_maj?: Record<string, unknown>[] | null;
  invitations_maj?: Record<string, unknown>[] | null;
}

export interface ResultatSnapshotWifi {
  ok: boolean;
  revision: number;
}

/** The status shown before the host has said anything, and whenever it cannot. */
export function statutServeurParDefaut(): StatutServeurWifi {
  return { actif: false, ip: '127.0.0.1', port: PORT_WIFI_PAR_DEFAUT, url_base: '', sessions: [], revision: 0 };
}

// The sharing commands answer with a JSON text; anything else is a fault the caller must see.
function lireJson<T>(reponse: unknown): T {
  if (typeof reponse !== 'string') throw new Error(MESSAGES_HOTE.reponseIllisible);
  return JSON.parse(reponse) as T;
}

function origineDeLaPage(): string {
  return globalThis.location?.origin ?? '';
}

export async function demarrerServeurWifi(
  snapshotJson: string,
  port: number = PORT_WIFI_PAR_DEFAUT,
): Promise<StatutServeurWifi> {
  const pont = lirePont();
  if (!pont) return { ...statutServeurParDefaut(), url_base: origineDeLaPage() };
  return lireJson<StatutServeurWifi>(await pont.invoke('demarrer_serveur_wifi', { port, snapshotJson }));
}

export async function arreterServeurWifi(): Promise<{ ok: true }> {
  const pont = lirePont();
  if (pont) await pont.invoke('arreter_serveur_wifi', {});
  return { ok: true };
}

export async function etatServeurWifi(): Promise<StatutServeurWifi> {
  const pont = lirePont();
  if (!pont) return statutServeurParDefaut();
  try {
    return lireJson<StatutServeurWifi>(await pont.invoke('etat_serveur_wifi', {}));
  } catch {
    // The panel then shows the server as stopped, which is what the user can act on.
    return statutServeurParDefaut();
  }
}

export async function majSnapshotWifi(snapshotJson: string): Promise<ResultatSnapshotWifi> {
  const pont = lirePont();
  if (!pont) return { ok: false, revision: 0 };
  return lireJson<ResultatSnapshotWifi>(await pont.invoke('maj_snapshot_wifi', { snapshotJson }));
}

/**
 * A push of what changed since the previous push: the members of the snapshot but `tables`,
 * and `modifications`, each changed table's splices. The host refuses splices that do not fit
 * what it holds; the whole snapshot then goes through `majSnapshotWifi`.
 */
export async function majPartielleSnapshotWifi(modificationsJson: string): Promise<ResultatSnapshotWifi> {
  const pont = lirePont();
  if (!pont) return { ok: false, revision: 0 };
  return lireJson<ResultatSnapshotWifi>(await pont.invoke('maj_partielle_snapshot_wifi', { modificationsJson }));
}

export async function tirerMutationsWifi(): Promise<ResultatTirageWifi> {
  const pont = lirePont();
  if (!pont) return { mutations: [], sessions: [], revision: 0 };
  return lireJson<ResultatTirageWifi>(await pont.invoke('tirer_mutations_wifi', {}));
}

export async function revoquerSessionWifi(token: string): Promise<{ ok: true }> {
  const pont = lirePont();
  if (pont) await pont.invoke('revoquer_session_wifi', { token });
  return { ok: true };
}
