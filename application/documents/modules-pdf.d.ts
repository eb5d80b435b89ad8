// The PDF builder's browser bundle and its Roboto font store ship without type declarations.
declare module 'pdfmake/build/pdfmake.min.js' {
  const constructeur: unknown;
  export default constructeur;
}
declare module 'pdfmake/build/vfs_fonts.js' {
  const polices: Record<string, string>;
  export default polices;
}
// A font file imported for its address: the build emits it as an asset of its own.
declare module '*.ttf?url' {
  const adresse: string;
  export default adresse;
}
