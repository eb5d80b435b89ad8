// A page that mounts the safety screens on the browser's real IndexedDB, until the shell's
// view registry shows them; tests and benchmarks drive it and read `window.surete`.
import { useState } from 'react';
import { createRoot } from 'react-dom/client';
import '../../../application/styles.css';
// The shared dialog frame's look lives with the module screen's styles, which the real page loads.
import '../../../application/engine/ecran-module/ecran-module.css';
import { MODULES } from '../../../application/engine/definitions';
import {
  enregistrerFiche,
  lireJournal,
  lireTombstones,
  obtenirBase,
  verifierJournal,
  verifierLignes,
} from '../../../application/engine/stockage';
import { PARAMETRES_DEFAUT } from '../../../application/documents/parametres-organisation';
import { DialogueConflits } from '../../../application/safety/DialogueConflits';
import { EcranJournal } from '../../../application/safety/EcranJournal';
import { chaineJournal } from '../../../application/safety/essai-journal';
import { useFileConflits } from '../../../application/safety/file-conflits';
import { resoudreConflit, construirePaquet, importerPaquet } from '../../../application/safety/paquet-sync';
import {
  chiffrerSauvegarde,
  construireContenuSauvegarde,
  dechiffrerSauvegarde,
  exporterSauvegarde,
  ouvrirSauvegarde,
  restaurerSauvegarde,
  serialiserEnveloppe,
} from '../../../application/safety/sauvegarde';
import { SectionPaquetSync } from '../../../application/safety/SectionPaquetSync';
import { SectionSauvegarde } from '../../../application/safety/SectionSauvegarde';
import { pourcentProgression } from '../../../application/safety/progression';

const base = await obtenirBase();
let dernierFichier = '';
/** The percents the last export or restore reported, each once. */
let progressions: number[] = [];
const suivre = (faites: number, total: number) => {
  const p = pourcentProgression(faites, total);
  if (progressions.at(-1) !== p) progressions.push(p);
};
const parametres = { ...PARAMETRES_DEFAUT, niveaux: [], nomOrganisme: 'Plomberie du Fleuve' };

/** Everything a test compares: the module tables, the settings, the accounts. */
async function etat() {
  const tables: Record<string, unknown[]> = {};
  for (const m of MODULES) tables[m.table] = await base.table(m.table).toArray();
  return {
    tables,
    structure: (await base.parametres.get('structure'))?.valeur,
    comptes: await base.comptes.toArray(),
    tombstones: await lireTombstones(base),
    journal: (await lireJournal(base)).length,
  };
}

/** Shop-sized records: n per module, about 500 bytes each as JSON. */
async function remplirVolume(n: number): Promise<void> {
  for (const m of MODULES) {
    const lignes = Array.from({ length: n }, (_, i) => {
      const valeurs: Record<string, unknown> = {};
      for (const c of m.champs)
        valeurs[c.cle] = c.type === 'montant' || c.type === 'entier' ? i * 1000 : `${c.libelle} ${i}`;
      return {
        ...valeurs,
        id: `${m.id}-${String(i).padStart(6, '0')}`,
        op_uuid: crypto.randomUUID(),
        cree_le: '2026-01-01T00:00:00.000Z',
        modifie_le: '2026-01-01T00:00:00.000Z',
        version_enregistrement: 1,
        est_exemple: false,
        est_formation: false,
      };
    });
    await base.table(m.table).bulkPut(lignes);
  }
}

/** Every module table emptied, or every row changed (a later edit of each record). */
async function retoucherTables(facon: 'vider' | 'modifier'): Promise<void> {
  await base.transaction(
    'rw',
    MODULES.map((m) => base.table(m.table)),
    async () => {
      for (const m of MODULES) {
        const table = base.table(m.table);
        if (facon === 'vider') await table.clear();
        else
          await table
            .toCollection()
            .modify((f) => void (f.version_enregistrement = Number(f.version_enregistrement) + 1));
      }
    },
  );
}

const surete = {
  etat,
  remplirVolume,
  retoucherTables,
  enregistrer: (table: string, valeurs: Record<string, unknown>, formation = false) =>
    enregistrerFiche(base, table, valeurs, 'proprietaire', formation),
  /** Exports through a saver that keeps the base64 in memory; answers its length. */
  exporter: async (phrase: string) => {
    progressions = [];
    await exporterSauvegarde(base, {
      structure: parametres,
      phrase,
      surProgression: suivre,
      enregistrer: async (nom, _type, b64) => {
        dernierFichier = b64;
        return { ok: true, chemin: nom, message: nom };
      },
    });
    return dernierFichier.length;
  },
  /** The last exported file as text (the envelope is ASCII). */
  dernierFichier: () => atob(dernierFichier),
  restaurer: (texte: string, phrase: string) => {
    progressions = [];
    return restaurerSauvegarde(base, texte, phrase, 'proprietaire', suivre);
  },
  progressions: async () => progressions,
  /** Reads and decrypts a file's text without writing; answers whether it opened. */
  ouvrir: async (texte: string, phrase: string) => (await ouvrirSauvegarde(texte, phrase)).ok,
  contenu: () => construireContenuSauvegarde(base, parametres),
  chiffrer: chiffrerSauvegarde,
  dechiffrer: dechiffrerSauvegarde,
  serialiser: serialiserEnveloppe,
  paquet: async () => JSON.stringify(await construirePaquet(base, 'SPX-BANC0001'), null, 2),
  importer: (texte: string) => importerPaquet(base, texte, 'proprietaire'),
  resoudre: resoudreConflit,
  chaineJournal,
  verifierLignes,
  verifierJournal: () => verifierJournal(base),
  ecrireJournal: (lignes: Parameters<typeof base.journal.bulkPut>[0]) => base.journal.bulkPut(lignes),
};
Object.assign(window, { surete });

function Banc() {
  const [message, setMessage] = useState('');
  const [vue, setVue] = useState<'surete' | 'journal'>('surete');
  const file = useFileConflits({
    resoudre: (conflit, choix) => resoudreConflit(base, conflit, choix, 'proprietaire'),
    surMessage: setMessage,
  });
  return (
    <main style={{ padding: 24, display: 'grid', gap: 16, maxWidth: 1100 }}>
      <nav style={{ display: 'flex', gap: 8 }}>
        <button type="button" className="korvex-bouton secondaire" onClick={() => setVue('surete')}>
          Sûreté
        </button>
        <button
          type="button"
          className="korvex-bouton secondaire"
          data-testid="nav-journal"
          onClick={() => setVue('journal')}
        >
          Audit
        </button>
      </nav>
      <p role="status" data-testid="ligne-etat">
        {message}
      </p>
      {vue === 'surete' ? (
        <>
          <SectionSauvegarde
            base={base}
            parametres={parametres}
            utilisateur="proprietaire"
            surMessage={setMessage}
            surRestauration={() => undefined}
          />
          <SectionPaquetSync
            base={base}
            utilisateur="proprietaire"
            surMessage={setMessage}
            surConflits={file.ajouter}
            surDonneesChangees={() => undefined}
          />
        </>
      ) : (
        <EcranJournal base={base} />
      )}
      <DialogueConflits conflits={file.conflits} decider={file.decider} reporter={file.reporter} />
    </main>
  );
}

createRoot(document.getElementById('racine') as HTMLElement).render(<Banc />);
document.body.dataset.pret = '1';
