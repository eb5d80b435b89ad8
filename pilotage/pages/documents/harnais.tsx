// Mounts the list tools and the A4 viewer on a module's examples; the browser tests drive it.
import { useState } from 'react';
import { createRoot } from 'react-dom/client';
import { avecChampsCalcules } from '../../../application/engine/champs/valeurs';
import { MODULES } from '../../../application/engine/definitions/modules';
import type { Fiche } from '../../../application/engine/definitions/types';
import { exporterCsv } from '../../../application/documents/csv';
import {
  exporterFicheVierge,
  exporterPdf,
  imprimerDocument,
  type DemandeDocument,
} from '../../../application/documents/actions';
import { TITRES } from '../../../application/documents/assemblage';
import { lireOrientation } from '../../../application/documents/orientation';
import { OutilsListe } from '../../../application/documents/OutilsListe';
import { PARAMETRES_DEFAUT } from '../../../application/documents/parametres-organisation';
import { banc } from './banc';
import { VisualiseurDocument } from '../../../application/documents/VisualiseurDocument';

const parametres = new URLSearchParams(location.search);
const module = MODULES.find((m) => m.id === (parametres.get('module') ?? 'module1')) ?? MODULES[0];
const nombre = Number(parametres.get('n') ?? '0');
const titre = parametres.get('titre');
const exemples: Fiche[] = (module.exemples ?? []).map((valeurs, i) => ({
  ...avecChampsCalcules(module, valeurs),
  id: `exemple-${module.id}-${i}`,
  op_uuid: `op-${i}`,
  cree_le: '2026-11-26T08:00:00.000Z',
  modifie_le: '2026-11-26T08:00:00.000Z',
  version_enregistrement: 1,
  est_exemple: true,
  est_formation: false,
}));
const fiches: Fiche[] =
  nombre > 0
    ? Array.from({ length: nombre }, (_, i) => ({ ...exemples[i % exemples.length], id: `f-${i}` }))
    : exemples;
const structure = { ...PARAMETRES_DEFAUT, nomOrganisme: 'Plomberie Mbemba & Fils' };

function Harnais() {
  const [demande, setDemande] = useState<DemandeDocument | null>(null);
  const [message, setMessage] = useState('');
  const [orientationListe, setOrientationListe] = useState(lireOrientation('liste'));
  const base = (liste: readonly Fiche[], type: 'fiche' | 'liste', t: string): DemandeDocument => ({
    module,
    fiches: liste,
    typeDocument: type,
    titre: t,
    orientation: lireOrientation(type),
    structure,
  });
  return (
    <main>
      <OutilsListe
        module={module}
        nbAffichees={fiches.length}
        peutEcrire
        telephone={window.innerWidth < 640}
        orientationListe={orientationListe}
        nbAjustements={0}
        alignementActif={false}
        surImporterCsv={() => undefined}
        surExporterCsv={() => void exporterCsv(module, fiches).then((r) => setMessage(r.message ?? ''))}
        surOrientation={setOrientationListe}
        surAlignement={() => undefined}
        surApercu={() =>
          setDemande({ ...base(fiches, 'liste', titre ?? TITRES.etat(module.nom)), orientation: orientationListe })
        }
        surFicheVierge={() => void exporterFicheVierge(module, structure).then((r) => setMessage(r.message ?? ''))}
      />
      <button
        type="button"
        data-testid="harnais-fiche"
        onClick={() => setDemande(base(fiches.slice(0, 1), 'fiche', titre ?? module.objetCentral))}
      >
        Fiche
      </button>
      <button
        type="button"
        data-testid="harnais-liste-une"
        onClick={() => setDemande(base(fiches.slice(0, 1), 'liste', TITRES.etat(module.nom)))}
      >
        Liste d’une fiche
      </button>
      <button
        type="button"
        data-testid="harnais-pdf-liste"
        onClick={() =>
          void exporterPdf({ ...base(fiches, 'liste', TITRES.etat(module.nom)), orientation: 'landscape' }).then((r) =>
            setMessage(r.message ?? ''),
          )
        }
      >
        PDF liste
      </button>
      <button
        type="button"
        data-testid="harnais-imprimer"
        onClick={() =>
          void imprimerDocument(base(fiches, 'liste', titre ?? TITRES.etat(module.nom))).then((r) =>
            setMessage(r.message ?? ''),
          )
        }
      >
        Imprimer
      </button>
      <p data-testid="harnais-message">{message}</p>
      {demande && (
        <VisualiseurDocument
          demande={demande}
          messageModule={message}
          surMessage={setMessage}
          surFermer={() => setDemande(null)}
        />
      )}
    </main>
  );
}

// The benchmark drives the measures directly.
(window as unknown as { __banc: typeof banc }).__banc = banc;

createRoot(document.getElementById('root') as HTMLElement).render(<Harnais />);
