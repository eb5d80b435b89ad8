// The reports screen: the period, the statement on paper, and one section per report.
import { useMemo, useState } from 'react';
import './rapports.css';
import type { OrganisationSettings } from '../documents/parametres-organisation';
import { imprimerRequete } from '../documents/impression';
import { enregistrerPdf } from '../documents/pdf';
import { trouverModuleParId } from '../engine/definitions/modules';
import { BarreMessage } from '../engine/ecran-module/BarreMessage';
import { TOUS_STATUTS } from '../engine/liste/liste-affichee';
import { etatListeInitial, memoriserEtatListe } from '../engine/liste/memoire-liste';
import { ouvrirMessageWhatsApp } from '../host/whatsapp';
import { BoutonOccupe } from '../interface/BoutonOccupe';
import { Icone } from '../interface/Icone';
import type { ProprietesVue } from '../interface/vue';
import { aujourdhui } from '../engine/champs/dates';
import { chargerTables, tableContacts, type Tables } from './donnees';
import { MESSAGES_RAPPORTS as M } from './messages';
import type { LigneRapport, Ouverture } from './moteur';
import { libellePeriode } from './periode';
import { relanceClient } from './relance';
import { requeteReleve } from './releve';
import { SectionRapport } from './SectionRapport';
import { SelecteurPeriode } from './SelecteurPeriode';
import type { DefinitionRapport } from './types';
import { useRapports } from './useRapports';

/** The list criteria that show the figure's records, remembered for the module, then the module opened. */
function ouvrirListe(p: ProprietesVue, o: Ouverture): void {
  const module = trouverModuleParId(o.module);
  if (!module) return;
  memoriserEtatListe(o.module, {
    ...etatListeInitial(module),
    recherche: o.recherche,
    filtreStatut: o.filtreStatut ?? TOUS_STATUTS,
    scrollY: 0,
  });
  p.ouvrirModule(o.module);
}

export default function EcranRapports(p: ProprietesVue) {
  const [maintenant] = useState(() => new Date());
  const { chargement, erreur, tables, resultats, periode, setPeriode, annees } = useRapports(
    p.tablesExternes as Tables | undefined,
    maintenant,
  );
  const [message, setMessage] = useState('');
  const [occupe, setOccupe] = useState<'' | 'pdf' | 'impression'>('');
  const structure = p.parametresOrganisation.actuels as unknown as OrganisationSettings;
  const devise = p.structure.devise;
  const etroit = p.classe === 'telephone';
  const libelle = libellePeriode(periode, maintenant);
  const requete = useMemo(
    () => requeteReleve(resultats, structure, libelle, maintenant),
    [resultats, structure, libelle, maintenant],
  );

  const exporter = async () => {
    setOccupe('pdf');
    try {
      const r = await enregistrerPdf(requete, M.nomFichier(aujourdhui(maintenant)));
      setMessage(r.message ?? M.pdfEchec);
    } catch {
      setMessage(M.pdfEchec);
    } finally {
      setOccupe('');
    }
  };
  const imprimer = async () => {
    setOccupe('impression');
    try {
      setMessage((await imprimerRequete(requete)).message ?? '');
    } finally {
      setOccupe('');
    }
  };
  const relancer = async (ligne: LigneRapport, definition: DefinitionRapport) => {
    const contacts = await chargerTables(p.tablesExternes as Tables | undefined, tableContacts(definition));
    const r = relanceClient(
      definition,
      ligne.libelle,
      ligne.valeurs[0],
      contacts.ok ? contacts.valeur : {},
      p.structure,
    );
    setMessage((await ouvrirMessageWhatsApp(r.message, r.destinataire)).message);
  };

  return (
    <div className={`korvex-rapports${etroit ? ' etroit' : ''}`} data-testid="ecran-rapports">
      <div className="korvex-rapports-entete">
        <h2>{M.titreEcran}</h2>
        <SelecteurPeriode periode={periode} annees={annees} surChoix={setPeriode} />
        <div className="korvex-rapports-actions">
          <BoutonOccupe
            className="korvex-bouton principal"
            data-testid="rapports-exporter-pdf"
            occupe={occupe === 'pdf'}
            disabled={tables === null || occupe !== ''}
            onClick={() => void exporter()}
          >
            <Icone nom="exporter" />
            {M.exporterPdf}
          </BoutonOccupe>
          <BoutonOccupe
            className="korvex-bouton secondaire"
            data-testid="rapports-imprimer"
            occupe={occupe === 'impression'}
            disabled={tables === null || occupe !== ''}
            onClick={() => void imprimer()}
          >
            <Icone nom="imprimer" />
            {M.imprimer}
          </BoutonOccupe>
        </div>
      </div>
      <p className="korvex-rapports-periode" data-testid="rapports-periode">
        {M.periodeReleve(libelle)}
      </p>
      <BarreMessage message={erreur || message} surFermeture={() => setMessage('')} />
      {chargement && <p className="korvex-chargement">{M.chargement}</p>}
      {resultats.map((r) => (
        <SectionRapport
          key={r.definition.id}
          resultat={r}
          devise={devise}
          etroit={etroit}
          surOuvrir={(o) => ouvrirListe(p, o)}
          surRelancer={r.definition.relance ? (l) => void relancer(l, r.definition) : undefined}
        />
      ))}
    </div>
  );
}
