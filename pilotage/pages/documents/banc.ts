// Measures exposed to the documents benchmark (bench/documents): run in the page, timed there.
import type { DemandeNumerotee, MessageTravailleur } from '../../../application/client-travailleur';
import { requeteEtat } from '../../../application/documents/assemblage';
import { base64Octets, fichesDepuisCsv, importerCsv, texteCsv } from '../../../application/documents/csv';
import { dispositionParDefaut } from '../../../application/documents/disposition-tableau';
import { pageImpression } from '../../../application/documents/page-impression';
import { PARAMETRES_DEFAUT } from '../../../application/documents/parametres-organisation';
import { createElement } from 'react';
import { createRoot } from 'react-dom/client';
import {
  anticiperPdf,
  chargerConstructeur,
  construirePdf,
  construirePdfHorsPage,
  oublierPdfAnticipe,
} from '../../../application/documents/pdf';
import type { MessagePret } from '../../../application/documents/travailleur-pdf';
import { VisualiseurDocument } from '../../../application/documents/VisualiseurDocument';
import { definitionPdf } from '../../../application/documents/definition-pdf';
import { MODULES } from '../../../application/engine/definitions/modules';
import type { Fiche } from '../../../application/engine/definitions/types';
import { ecrivainLocal } from '../../../application/engine/ecran-module/ecrivain';
import { enregistrerFiches, indexModule, obtenirBase } from '../../../application/engine/stockage';

const module = MODULES[0];

function fiches(n: number): Fiche[] {
  const exemples = module.exemples ?? [];
  return Array.from({ length: n }, (_, i) => ({
    ...exemples[i % exemples.length],
    numero_chantier: `CH-${i}`,
    id: `banc-${i}`,
    op_uuid: `op-${i}`,
    cree_le: '2026-11-26T08:00:00.000Z',
    modifie_le: '2026-11-26T08:00:00.000Z',
    version_enregistrement: 1,
    est_exemple: false,
    est_formation: false,
  }));
}

const requete = (n: number) =>
  requeteEtat(
    { module, structure: PARAMETRES_DEFAUT, orientation: 'landscape' },
    fiches(n),
    `État — ${module.nom}`,
    dispositionParDefaut(),
  );

async function chrono(action: () => Promise<unknown>): Promise<number> {
  const debut = performance.now();
  await action();
  return performance.now() - debut;
}

export const banc = {
  /** First build (builder loading included), then the median of warm builds, in ms. */
  async pdf(n: number, tours: number): Promise<{ premier: number; chaud: number; octets: number }> {
    let octets = 0;
    const premier = await chrono(async () => (octets = (await construirePdf(await requete(n))).length));
    const chauds: number[] = [];
    for (let i = 0; i < tours; i += 1) chauds.push(await chrono(async () => construirePdf(await requete(n))));
    chauds.sort((a, b) => a - b);
    return { premier, chaud: chauds[Math.floor(chauds.length / 2)], octets };
  },
  /** The same through the PDF worker, as the screens save (first one with the worker's start). */
  async pdfTravailleur(n: number, tours: number): Promise<{ premier: number; chaud: number }> {
    const r = await requete(n);
    const premier = await chrono(() => construirePdfHorsPage(r));
    const chauds: number[] = [];
    for (let i = 0; i < tours; i += 1) chauds.push(await chrono(() => construirePdfHorsPage(r)));
    chauds.sort((a, b) => a - b);
    return { premier, chaud: chauds[Math.floor(chauds.length / 2)] };
  },
  /**
   * A viewer's document built ahead while it is read: for each reading time, the save asked
   * that many ms after the viewer opened, timed from the click (request assembled again, as the
   * screens do), the worker already warm; then the same save with nothing built ahead.
   */
  async pdfAnticipe(n: number, lectures: number[]): Promise<Record<string, number>> {
    await construirePdfHorsPage(await requete(n));
    const mesures: Record<string, number> = {};
    for (const lecture of lectures) {
      anticiperPdf(await requete(n));
      await new Promise((ok) => setTimeout(ok, lecture));
      mesures[`lu ${lecture} ms`] = await chrono(async () => construirePdfHorsPage(await requete(n)));
      oublierPdfAnticipe();
    }
    mesures['sans anticipation'] = await chrono(async () => construirePdfHorsPage(await requete(n)));
    return mesures;
  },
  /**
   * The PDF worker started ahead of the click, as a viewer opens: the time until it says it is
   * ready (builder loaded, warm-up done), then the first and second statements of n records
   * asked after that. Its own instance of the worker, run on a fresh page.
   */
  async pdfPrepare(n: number): Promise<Record<string, number>> {
    const r = await requete(n);
    let travailleur: Worker | undefined;
    const preparation = await chrono(
      () =>
        new Promise<void>((ok) => {
          travailleur = new Worker(new URL('../../../application/documents/travailleur-pdf.ts', import.meta.url), {
            type: 'module',
          });
          travailleur.onmessage = (e: MessageEvent<{ pret?: boolean }>) => {
            if (e.data.pret) ok();
          };
        }),
    );
    const t = travailleur as Worker;
    const construire = (numero: number) =>
      new Promise<void>((ok, ko) => {
        t.onmessage = (e: MessageEvent<MessageTravailleur<string> | MessagePret>) => {
          const m = e.data;
          if (!('numero' in m) || m.numero !== numero || m.type !== 'fin') return;
          if (m.resultat.ok) ok();
          else ko(new Error(m.resultat.message));
        };
        t.postMessage({ numero, demande: r } satisfies DemandeNumerotee<typeof r>);
      });
    const premier = await chrono(() => construire(1));
    const second = await chrono(() => construire(2));
    t.terminate();
    return { preparation, premier, second };
  },
  /** The first build split: the builder's loading, then the first and second builds (run it first). */
  async pdfPremierPhases(n: number): Promise<Record<string, number>> {
    const r = await requete(n);
    const chargement = await chrono(() => chargerConstructeur());
    const premiere = await chrono(() => construirePdf(r));
    const seconde = await chrono(() => construirePdf(r));
    return { chargement, premiere, seconde };
  },
  /**
   * The builder's loading split into phases in a fresh worker per run (nothing evaluated yet),
   * fonts from the base64 font store module or fetched as binary files, runs alternated.
   */
  async pdfChargement(tours: number): Promise<Record<string, Record<string, number>>> {
    const runs: Record<string, Record<string, number>[]> = { base64: [], binaire: [] };
    for (let i = 0; i < tours; i += 1) {
      for (const variante of ['base64', 'binaire'] as const) {
        const travailleur = new Worker(new URL('./travailleur-chargement.ts', import.meta.url), { type: 'module' });
        const debut = performance.now();
        const phases = await new Promise<Record<string, number>>((ok, ko) => {
          travailleur.onmessage = (e: MessageEvent<Record<string, number>>) => ok(e.data);
          travailleur.onerror = (e) => ko(new Error(e.message));
          travailleur.postMessage(variante);
        });
        runs[variante].push({ ...phases, depuisCreation: performance.now() - debut });
        travailleur.terminate();
      }
    }
    const mediane = (l: number[]) => [...l].sort((a, b) => a - b)[Math.floor(l.length / 2)];
    return Object.fromEntries(
      Object.entries(runs).map(([v, liste]) => [
        v,
        Object.fromEntries(Object.keys(liste[0]).map((k) => [k, mediane(liste.map((r) => r[k]))])),
      ]),
    );
  },
  /** Warm phases on the page: request assembly, document definition, the builder's layout and bytes. */
  async pdfPhases(n: number): Promise<Record<string, number>> {
    const constructeur = await chargerConstructeur();
    let r: Awaited<ReturnType<typeof requete>> | undefined;
    let d: ReturnType<typeof definitionPdf> | undefined;
    const assemblage = await chrono(async () => (r = await requete(n)));
    const definition = await chrono(async () => (d = definitionPdf(r!)));
    const construction = await chrono(() => constructeur.createPdf(d!).getBase64());
    return { assemblage, definition, construction };
  },
  /** From mounting the viewer on a list of n records to the frame after its first page is drawn. */
  async visualiseur(n: number): Promise<number> {
    const hote = document.createElement('div');
    document.body.appendChild(hote);
    const racine = createRoot(hote);
    const demande = {
      module,
      fiches: fiches(n),
      typeDocument: 'liste' as const,
      titre: `État — ${module.nom}`,
      orientation: 'landscape' as const,
      structure: PARAMETRES_DEFAUT,
      disposition: dispositionParDefaut(),
    };
    const duree = await chrono(
      () =>
        new Promise<void>((fini) => {
          const observateur = new MutationObserver(() => {
            if (!document.querySelector('[data-testid="apercu-feuille-a4"] tbody tr')) return;
            observateur.disconnect();
            requestAnimationFrame(() => setTimeout(fini, 0));
          });
          // The viewer is a modal drawn at the end of the page body.
          observateur.observe(document.body, { childList: true, subtree: true });
          racine.render(
            createElement(VisualiseurDocument, { demande, surMessage: () => undefined, surFermer: () => undefined }),
          );
        }),
    );
    racine.unmount();
    hote.remove();
    return duree;
  },
  async csvExport(n: number): Promise<number> {
    const liste = fiches(n);
    return chrono(async () => base64Octets(new TextEncoder().encode(texteCsv(module, liste))));
  },
  /**
   * Where an import's time goes: reading the file into records, writing them through the store
   * in one transaction with their journal lines, the same without journal (training records),
   * and the raw IndexedDB reference: the same records put into a bare database with the same
   * indexes in one transaction.
   */
  async csvPhases(n: number): Promise<Record<string, number>> {
    const texte = texteCsv(module, fiches(n));
    let valeurs: ReturnType<typeof fichesDepuisCsv>;
    const lecture = await chrono(async () => (valeurs = fichesDepuisCsv(module, texte)));
    const base = await obtenirBase();
    const magasin = await chrono(() => enregistrerFiches(base, module.table, valeurs ?? [], 'banc'));
    const sansJournal = await chrono(() =>
      enregistrerFiches(base, module.table, fichesDepuisCsv(module, texte) ?? [], 'banc', true),
    );
    const brut = await new Promise<IDBDatabase>((ok, ko) => {
      const ouverture = indexedDB.open(`banc-brut-${Date.now()}`, 1);
      ouverture.onupgradeneeded = () => {
        const table = ouverture.result.createObjectStore('fiches', { keyPath: 'id' });
        for (const index of indexModule(module).slice(1)) table.createIndex(index, index);
      };
      ouverture.onsuccess = () => ok(ouverture.result);
      ouverture.onerror = () => ko(ouverture.error);
    });
    const enregistrements = (fichesDepuisCsv(module, texte) ?? []).map((v, i) => ({ ...v, id: `brut-${i}` }));
    const idbBrut = await chrono(
      () =>
        new Promise<void>((ok, ko) => {
          const transaction = brut.transaction('fiches', 'readwrite');
          const table = transaction.objectStore('fiches');
          for (const e of enregistrements) table.put(e);
          transaction.oncomplete = () => ok();
          transaction.onerror = () => ko(transaction.error);
        }),
    );
    brut.close();
    return { lecture, magasin, sansJournal, idbBrut };
  },
  /** Through the screen's local writer, as the list tool imports. */
  async csvImport(n: number): Promise<number> {
    const ecrivain = ecrivainLocal('banc', false);
    const texte = texteCsv(module, fiches(n));
    return chrono(() =>
      importerCsv(module, new Blob([texte]), {
        peutEcrire: true,
        enregistrer: (valeurs) => ecrivain.enregistrer(module.table, valeurs),
        enregistrerLot: (liste) => ecrivain.enregistrerLot!(module.table, liste),
      }),
    );
  },
  /** Print page written into a frame until the frame's document has loaded. */
  async impression(n: number): Promise<number> {
    const r = await requete(n);
    return chrono(
      () =>
        new Promise<void>((fini) => {
          const cadre = document.createElement('iframe');
          document.body.appendChild(cadre);
          const doc = cadre.contentDocument as Document;
          doc.open();
          doc.write(pageImpression(r));
          doc.close();
          requestAnimationFrame(() => {
            void doc.body.offsetHeight;
            cadre.remove();
            fini();
          });
        }),
    );
  },
};
