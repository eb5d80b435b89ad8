// A sharing server in memory, answering the secondary device's calls the way the host's server
// does, with switches for the network and for the revision check. For tests only.
import { versionSuivante, type Enregistrement } from '../mutation';
import type { Tables } from './file-hors-ligne';

export interface ServeurFactice {
  recuperer: (adresse: string, init?: RequestInit) => Promise<Response>;
  tables: Tables;
  revision: number;
  /** Every call as received, in order. */
  appels: Array<{ chemin: string; entetes: Record<string, string>; corps: Record<string, unknown> | null }>;
  reseauCoupe: boolean;
  /** Tag 200 answers and answer 304 when If-None-Match names the current tag (the newer server does). */
  connaitRevision: boolean;
  role: string;
  compteActif: boolean;
  /** Answers of mutate given in advance, one per call, before the normal rules. */
  reponsesMutation: Array<() => Response>;
  /** While set, every call waits for it: tests see what runs at the same time. */
  porte: Promise<void> | null;
  enVol: number;
  maxEnVol: number;
}

export const JETON_FACTICE = 'f'.repeat(64);

function json(statut: number, corps: unknown): Response {
  return new Response(JSON.stringify(corps), { status: statut, headers: { 'Content-Type': 'application/json' } });
}

export function creerServeurFactice(tables: Tables = {}): ServeurFactice {
  const serveur: ServeurFactice = {
    tables,
    revision: 1,
    appels: [],
    reseauCoupe: false,
    connaitRevision: false,
    role: 'gestionnaire',
    compteActif: true,
    reponsesMutation: [],
    porte: null,
    enVol: 0,
    maxEnVol: 0,
    recuperer: async (adresse, init) => {
      const url = new URL(adresse, 'http://192.168.1.24:47820');
      const entetes = Object.fromEntries(new Headers(init?.headers).entries());
      const corps = typeof init?.body === 'string' ? (JSON.parse(init.body) as Record<string, unknown>) : null;
      serveur.appels.push({ chemin: url.pathname, entetes, corps });
      serveur.enVol += 1;
      serveur.maxEnVol = Math.max(serveur.maxEnVol, serveur.enVol);
      try {
        if (serveur.porte) await serveur.porte;
        if (serveur.reseauCoupe) throw new TypeError('Failed to fetch');
        return repondre(serveur, url.pathname, entetes, corps);
      } finally {
        serveur.enVol -= 1;
      }
    },
  };
  return serveur;
}

const COMPTE = { id: 'c1', identifiant: 'awa', nom_complet: 'Awa Mbemba' };

function repondre(
  serveur: ServeurFactice,
  chemin: string,
  entetes: Record<string, string>,
  corps: Record<string, unknown> | null,
): Response {
  const autorise = entetes.authorization === `Bearer ${JETON_FACTICE}`;
  if (chemin === '/api/wifi/logout') return json(200, { ok: true });
  if ((chemin === '/api/wifi/snapshot' || chemin === '/api/wifi/mutate') && (!autorise || !serveur.compteActif)) {
    return json(401, { ok: false, erreur: 'Ce compte a été révoqué par le Propriétaire.' });
  }
  if (chemin === '/api/wifi/snapshot') {
    const etiquette = `"v${serveur.revision}"`;
    if (serveur.connaitRevision && entetes['if-none-match'] === etiquette) {
      return new Response(null, { status: 304 });
    }
    const reponse = json(200, {
      ok: true,
      revision: serveur.revision,
      structure: { nomOrganisme: 'Plomberie du Fleuve' },
      compte: { ...COMPTE, role: serveur.role },
      tables: serveur.tables,
      tombstones: [],
    });
    if (serveur.connaitRevision) reponse.headers.set('ETag', etiquette);
    return reponse;
  }
  if (chemin === '/api/wifi/mutate' && corps) {
    const avance = serveur.reponsesMutation.shift();
    if (avance) return avance();
    if (serveur.role === 'lecteur')
      return json(403, { ok: false, erreur: 'Rôle Lecteur : accès strictement en lecture seule.' });
    const table = String(corps.table);
    const lignes = (serveur.tables[table] ??= []);
    if (corps.type === 'delete') {
      serveur.tables[table] = lignes.filter((l) => l.id !== corps.id);
      serveur.revision += 1;
      return json(200, { ok: true, revision: serveur.revision });
    }
    const record = corps.record as Enregistrement;
    const stocke = lignes.find((l) => l.id === record.id);
    const actuelle = stocke ? Number(stocke.version_enregistrement ?? 1) : 0;
    const base = typeof corps.base_version === 'number' ? corps.base_version : undefined;
    if (stocke && base !== undefined && corps.force !== true && base < actuelle) {
      return json(409, {
        ok: false,
        conflit: true,
        erreur: 'Conflit de version : cette fiche a été modifiée ailleurs.',
        current: stocke,
        revision: serveur.revision,
      });
    }
    // A new record starts over whatever base the device sent, as the host's server does.
    const ecrit = { ...record, version_enregistrement: stocke ? versionSuivante(actuelle, base) : versionSuivante() };
    serveur.tables[table] = stocke ? lignes.map((l) => (l === stocke ? ecrit : l)) : [...lignes, ecrit];
    serveur.revision += 1;
    return json(200, { ok: true, record: ecrit, revision: serveur.revision });
  }
  return json(404, { ok: false, erreur: 'Introuvable' });
}

export { json as reponseJson, COMPTE as COMPTE_FACTICE };
